#pragma once
// Everything that would block a test or reach outside the program: message boxes and the
// modal dialogs' answers, beep, file dialogs, the colour picker, printing dialogs, links,
// the clipboard, ticks and modifier keys. The application installs the Qt implementation;
// tests install a scripted fake.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>

class QDialog;
class QPageLayout;
class QPrinter;

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // A message box with an OK button; returns when it is dismissed.
    virtual void message(const std::string& text) = 0;
    virtual void beep() = 0;

    // Runs a dialog whose answer the caller waits for; returns QDialog::Accepted or Rejected.
    // `name` identifies the dialog for a scripted answer.
    virtual int runModal(QDialog& dialog, const std::string& name) = 0;

    // File dialogs filtered by registered file type names ("Calendar", "jpeg;pict").
    virtual std::optional<std::string> openFile(const std::string& typeNames) = 0;
    virtual std::optional<std::string> saveFile(const std::string& suggestedName,
                                                const std::string& typeNames) = 0;

    virtual std::optional<QColor> pickColor(const QColor& initial, const std::string& prompt) = 0;
    virtual bool pageSetup(QPrinter& printer) = 0;
    virtual bool printDialog(QPrinter& printer) = 0;

    virtual void openLink(const std::string& url) = 0;
    virtual std::string clipboardText() = 0;

    // Ticks of 1/60 s on a monotonic clock, and the double-click interval in ticks.
    virtual std::int64_t ticks() = 0;
    virtual int doubleClickTicks() = 0;
    // Whether the Command key (Ctrl here) is held.
    virtual bool commandKeyDown() = 0;
};

SystemServices& services();
// Takes ownership; returns the previous implementation so a test can put it back.
std::unique_ptr<SystemServices> installServices(std::unique_ptr<SystemServices> s);
