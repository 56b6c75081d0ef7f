#include "framework/deferred_messages.h"

#include <algorithm>
#include <utility>

#include "framework/system_services.h"

// Stands in for the installed services and passes every call on to them, but keeps messages.
class DeferredMessages::Holder : public SystemServices {
public:
    explicit Holder(std::unique_ptr<SystemServices> inner) : inner(std::move(inner)) {}

    std::unique_ptr<SystemServices> inner;
    std::vector<std::string> kept;

    void message(const std::string& text) override
    {
        // Compared only with what is kept now: a text already handed out by take is kept again
        // when it comes back.
        if (std::find(kept.begin(), kept.end(), text) == kept.end())
            kept.push_back(text);
    }
    void beep() override { inner->beep(); }
    int runModal(QDialog& dialog, const std::string& name) override { return inner->runModal(dialog, name); }
    std::optional<std::string> openFile(const std::string& typeNames) override { return inner->openFile(typeNames); }
    std::optional<std::string> saveFile(const std::string& suggestedName, const std::string& typeNames) override
    {
        return inner->saveFile(suggestedName, typeNames);
    }
    std::optional<QColor> pickColor(const QColor& initial, const std::string& prompt) override
    {
        return inner->pickColor(initial, prompt);
    }
    bool pageSetup(QPrinter& printer) override { return inner->pageSetup(printer); }
    bool printDialog(QPrinter& printer) override { return inner->printDialog(printer); }
    void openLink(const std::string& url) override { inner->openLink(url); }
    std::string clipboardText() override { return inner->clipboardText(); }
    std::int64_t ticks() override { return inner->ticks(); }
    int doubleClickTicks() override { return inner->doubleClickTicks(); }
    bool commandKeyDown() override { return inner->commandKeyDown(); }
};

DeferredMessages::DeferredMessages()
{
    services(); // the default services exist before they are wrapped
    // Made without inner services, because installServices returns them only once it has the
    // holder; the raw pointer is saved before the move empties the unique_ptr.
    auto holder = std::make_unique<Holder>(nullptr);
    holder_ = holder.get();
    holder_->inner = installServices(std::move(holder));
}

std::vector<std::string> DeferredMessages::take() { return std::exchange(holder_->kept, {}); }

DeferredMessages::~DeferredMessages()
{
    // Moved out first, since the next line takes the holder, and its list with it, out of the slot
    // and destroys it.
    const std::vector<std::string> kept = std::move(holder_->kept);
    installServices(std::move(holder_->inner));
    for (const std::string& text : kept)
        services().message(text);
}
