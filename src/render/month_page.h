#pragma once
// The month page: a laid-out month grid drawn onto any painter, the same for a printed page and
// for Export As PICT. One unit of the painter's space is one point (on a picture, one pixel);
// text sizes are pixel sizes in that space.
//
// Two grids take part. The laid-out grid (a print job's own grid laid out for its page, or the
// window's) gives every position, cell text, text colour and size, header text and size, and
// the line colour. The style (the grid of the window the user sees) gives the background, the title's colour,
// font and size, each cell's font and each header's colour and font. Nothing else of either is
// drawn: no month buttons, no date info viewer.
//
// Drawing order: background of the title, header and first week row; the title; each cell,
// and after the last cell of each week row the strip below that row is cleared and refilled
// with the background, so a cell's text that runs below its row never reaches into the next;
// then the 16 lines and the 7 headers, which no strip touches. A work-week layout needs no case
// of its own: the dropped columns lie far outside the page.

#include <string>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

class MonthGrid;
class QPainter;

// What the page takes from the window the user sees.
struct MonthPageStyle {
    // Its cell fonts, header colours and fonts, and the first header's colour, font and size,
    // which the title takes. None: the laid-out grid's own.
    const MonthGrid* window = nullptr;
    // The background: the picture stretched over the laid-out area; else the colour; else
    // nothing. A picture that could not be read (null) draws nothing, never a failure.
    bool backgroundHasPicture = false;
    QImage picture;
    bool hasBackColor = false;
    QColor backColor{255, 255, 255};
};

// Draws the month of `laidOut` with `g`'s space shifted by `origin` (where the grid's (0, 0)
// falls); `lineEndOrigin` shifts the second end of every grid line (normally the origin).
// `title` is the month name, a blank and the year. Expects laidOut's print layout to give the
// laid-out area (calPrintWidth by calPrintHeight). The week strips are cleared to white from x 0 across
// the painter's whole width. Leaves `g` with the last header's pen and font.
void drawMonthPage(QPainter& g, const MonthGrid& laidOut, const MonthPageStyle& style, const std::string& title,
                   QPoint origin, QPoint lineEndOrigin);
inline void drawMonthPage(QPainter& g, const MonthGrid& laidOut, const MonthPageStyle& style,
                          const std::string& title, QPoint origin = {})
{
    drawMonthPage(g, laidOut, style, title, origin, origin);
}

// ---- Placing a month on a printed page ----

// The size a month is laid out at on a page of printable size `printable` and where its
// (0, 0) falls: fitted, the printable width less 1 by the height less 20; otherwise the
// window's own size, centred (overhanging both sides of a page narrower than the window).
struct MonthPagePlacement {
    bool forcePrint = false;
    int calPrintWidth = 0;
    int calPrintHeight = 0;
    QPoint origin;
};
MonthPagePlacement placeMonthOnPage(QSize printable, QSize window, bool fitToPage);

// Lays a print grid out for its page: the placement's size in its print layout (forcePrint only
// when fitting), then a work week of five columns (`clipSide` "left", "right", else the middle
// ones) or the full week. The grid must already hold its month.
void layOutMonthPage(MonthGrid& grid, const MonthPagePlacement& placement, bool workWeek,
                     const std::string& clipSide);
