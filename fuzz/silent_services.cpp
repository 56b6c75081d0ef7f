/*
 * Answers requests to the system with fixed values, so code under a fuzz target never waits for a
 * person. A harness calls installSilentServices from LLVMFuzzerInitialize, ahead of its first
 * input.
 */
#include "silent_services.h"

#include <memory>

#include "framework/system_services.h"

namespace {

class SilentServices : public SystemServices {
public:
    void message(const std::string&) override {}
    void beep() override {}
    // The dialog is never run; 0 is what Qt returns for a rejected one.
    int runModal(QDialog&, const std::string&) override { return 0; }
    std::optional<std::string> openFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<QColor> pickColor(const QColor&, const std::string&) override { return std::nullopt; }
    bool pageSetup(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
    void openLink(const std::string&) override {}
    std::string clipboardText() override { return {}; }
    // The clock stands still, so timing cannot make two runs of one input differ.
    std::int64_t ticks() override { return 0; }
    int doubleClickTicks() override { return 30; }
    bool commandKeyDown() override { return false; }
};

} // namespace

void installSilentServices() { installServices(std::make_unique<SilentServices>()); }
