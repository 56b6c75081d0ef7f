#pragma once
// A page setup that can be stored as text: page size, orientation and margins. The stored
// text is our own form and never holds the GlobalPrefsFile separator "#&%"; a text in any
// other form (such as a setup taken over from an older preferences file) leaves the default.

#include <string>

#include <QPageLayout>

class PrinterSetup {
public:
    PrinterSetup(); // the locale's default paper, portrait, 10 mm margins

    std::string SetupString() const;
    // Returns false, keeping the current layout, when the text is not a stored page setup.
    bool setSetupString(const std::string& text);

    QPageLayout pageLayout;
};
