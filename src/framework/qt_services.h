#pragma once
#include <string>

#include <QString>

#include "framework/system_services.h"

// Dialog name filters for registered file type names.
using FileFilterFn = std::string (*)(const std::string& typeNames);

// The real services on top of Qt's dialogs and the platform.
class QtServices : public SystemServices {
public:
    // The file dialogs list the files `filterBuilder` names for the types asked for; without
    // one (the framework knows no file types) they list every file.
    explicit QtServices(FileFilterFn filterBuilder = nullptr) : filterBuilder_(filterBuilder) {}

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

private:
    QString filterFor(const std::string& typeNames) const;

    FileFilterFn filterBuilder_;
};
