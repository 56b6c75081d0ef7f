#pragma once
#include "framework/system_services.h"

// The real services on top of Qt's dialogs and the platform.
class QtServices : public SystemServices {
public:
    void message(const std::string& text) override;
    void beep() override;
    int runModal(QDialog& dialog, const std::string& name) override;
    std::optional<std::string> openFile(const std::string& typeNames) override;
    std::optional<std::string> saveFile(const std::string& suggestedName,
                                        const std::string& typeNames) override;
    std::optional<QColor> pickColor(const QColor& initial, const std::string& prompt) override;
    bool pageSetup(QPrinter& printer) override;
    bool printDialog(QPrinter& printer) override;
    void openLink(const std::string& url) override;
    std::string clipboardText() override;
    std::int64_t ticks() override;
    int doubleClickTicks() override;
    bool commandKeyDown() override;
};

// Dialog name filters for registered file type names; installed by the application.
using FileFilterFn = std::string (*)(const std::string& typeNames);
void setFileFilterBuilder(FileFilterFn fn);
