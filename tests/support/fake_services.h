#pragma once
// Scripted system services: every message and beep is recorded, every dialog answer comes
// from a queue, and a dialog nobody scripted fails the running test.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "framework/system_services.h"

// An answer of the page setup or print dialog: a plain yes or no, or a function that acts on the
// printer first (picks a page layout, sends the job to a PDF file) and gives the answer.
struct PrinterAnswer {
    PrinterAnswer(bool yes) : act([yes](QPrinter&) { return yes; }) {}
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F, QPrinter&>>>
    PrinterAnswer(F f) : act(std::move(f))
    {
    }
    std::function<bool(QPrinter&)> act;
};

class FakeServices : public SystemServices {
public:
    std::vector<std::string> messages;
    int beeps = 0;
    std::vector<std::string> links;

    // Answers, consumed in order.
    std::deque<std::function<int(QDialog&)>> modalAnswers; // runModal
    std::deque<std::optional<std::string>> openAnswers;     // openFile
    std::deque<std::optional<std::string>> saveAnswers;     // saveFile
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<PrinterAnswer> pageSetupAnswers;
    std::deque<PrinterAnswer> printAnswers;
    std::vector<std::string> printerDialogs; // "page setup" and "print", in the order shown
    std::vector<std::string> modalNames; // names of the dialogs run
    std::string lastSaveSuggestion;
    std::string lastFilter;
    // Each colour picker shown: the colour it started from and its prompt.
    struct ColorRequest {
        QColor start;
        std::string prompt;
    };
    std::vector<ColorRequest> colorRequests;

    std::string clipboard;
    std::int64_t tickCount = 1000;
    int doubleClick = 30;
    bool commandKey = false;

    // Runs while a message is on screen, for a test that acts under it.
    std::function<void(const std::string&)> whileMessageShown;

    void message(const std::string& text) override
    {
        messages.push_back(text);
        if (whileMessageShown)
            whileMessageShown(text);
    }
    void beep() override { ++beeps; }
    int runModal(QDialog& dialog, const std::string& name) override;
    std::optional<std::string> openFile(const std::string& typeNames) override;
    std::optional<std::string> saveFile(const std::string& suggestedName, const std::string& typeNames) override;
    std::optional<QColor> pickColor(const QColor& initial, const std::string& prompt) override;
    bool pageSetup(QPrinter& printer) override;
    bool printDialog(QPrinter& printer) override;
    void openLink(const std::string& url) override { links.push_back(url); }
    std::string clipboardText() override { return clipboard; }
    std::int64_t ticks() override { return tickCount; }
    int doubleClickTicks() override { return doubleClick; }
    bool commandKeyDown() override { return commandKey; }
};

// The fake that the running test sees; a fresh one for every test.
FakeServices& fake();

class FakeServicesEnvironment : public testing::Environment {
public:
    void SetUp() override;
};
