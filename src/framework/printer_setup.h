#pragma once
// A page setup that can be stored as text: page size, orientation and margins. The stored
// text is our own form and never holds the GlobalPrefsFile separator "#&%"; a text in any
// other form (such as a setup taken over from an older preferences file) leaves the default.

#include <memory>
#include <string>

#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

class PrinterSetup {
public:
    PrinterSetup(); // the locale's default paper, portrait, 10 mm margins

    std::string SetupString() const;
    // Returns false, keeping the current layout, when the text is not a stored page setup.
    [[nodiscard]] bool setSetupString(const std::string& text);

    // The printable area's width and height and the full page's width, in points.
    int Width() const;
    int Height() const;
    int PageWidth() const;

    // A printer on this page layout: high resolution, drawing into the printable area only.
    std::unique_ptr<QPrinter> makePrinter(const std::string& docName) const;

    QPageLayout pageLayout;
};

// Starts the first page of a printer (or a PDF) with one unit of `g` one point and (0, 0) the
// printable area's top-left corner. False when it cannot be started.
[[nodiscard]] bool beginPointPainter(QPainter& g, QPagedPaintDevice& device);
