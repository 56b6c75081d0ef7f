/*
 * Puts a month on a page in three steps that must run in this order. placeMonthOnPage works out
 * the size and origin, layOutMonthPage stores that size in the grid and has it recalculate its
 * positions, and drawMonthPage reads those positions back. The origin is not kept in the grid, so
 * the caller carries it from the first step to the last. While drawing, each later background
 * covers what earlier steps left there, so the order of the drawing calls is part of the result.
 */
#include "render/month_page.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "calendar/month_grid.h"
#include "render/grid_text.h"
#include "render/painter_area.h"
#include "render/wrapped_text.h"

namespace {

// The title's size follows the first header's: 10 more from 12 up, else 24.
int titleSize(int headerSize) { return headerSize >= 12 ? headerSize + 10 : 24; }

// Draws the part of `source` that lies inside `image` onto `target`, scaled as the whole
// rectangles would be.
void drawClipped(QPainter& g, const QRect& target, const QImage& image, const QRect& source)
{
    // Only the part of the source that the image covers is drawn, and the target shrinks in
    // proportion. With a source 100 high of which 60 lie in the image and a target 50 high, the
    // scale is 0.5 and 30 units are drawn.
    const QRect inside = source.intersected(image.rect());
    if (inside.isEmpty() || target.isEmpty())
        return;
    // A non-empty intersection means the source has a width and a height, so neither division is
    // by zero.
    const double sx = double(target.width()) / source.width(), sy = double(target.height()) / source.height();
    const QRectF t(target.x() + (inside.x() - source.x()) * sx, target.y() + (inside.y() - source.y()) * sy,
                   inside.width() * sx, inside.height() * sy);
    g.drawImage(t, image, inside);
}

} // namespace

void drawMonthPage(QPainter& g, const MonthGrid& laidOut, const MonthPageStyle& style, const std::string& title,
                   QPoint origin, QPoint lineEndOrigin)
{
    const MonthGrid& w = style.window ? *style.window : laidOut;
    const auto& Horz = laidOut.Horz;
    const auto& Vert = laidOut.Vert;
    const int x = origin.x(), y = origin.y();
    const int stripHeight = laidOut.StaticText1[1].Height + 4;

    // The background picture is stretched once, over the laid-out area; the strips copy from it.
    QImage scaled;
    // With no usable picture or no area to stretch it over, scaled stays null and the fills below
    // turn to the back colour, if there is one.
    if (style.backgroundHasPicture && !style.picture.isNull() && Horz[0].X2 > 0 && Vert[7].Y2 > 0)
        scaled = style.picture.scaled(Horz[0].X2, Vert[7].Y2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    if (!scaled.isNull())
        drawClipped(g, QRect(Horz[0].X1 + x, y, Horz[7].X2 + 1, Horz[2].Y2), scaled,
                    QRect(0, 0, scaled.width(), Horz[2].Y2));
    else if (style.hasBackColor)
        g.fillRect(QRect(Horz[0].X1 + x, Vert[0].Y1 + y, Horz[7].X2, Horz[2].Y2), style.backColor);

    // Title.
    const WeekDayHeader& first = w.WeekDay[1];
    const QFont titleFont = gridFont(first.font, titleSize(first.TextSize));
    const QString titleText = displayText(title);
    g.setPen(first.TextColor);
    g.setFont(titleFont);
    const double titleWidth = QFontMetricsF(titleFont).horizontalAdvance(titleText);
    const int areaWidth = laidOut.printLayout().calPrintWidth;
    // Centred on the laid-out width, not the page: an area 600 wide and a title 100 wide give 250,
    // plus x.
    g.drawText(QPoint(MonthGrid::toPixel(areaWidth / 2.0 - titleWidth / 2.0 + x), y + 25), titleText);

    // Cells, each week row's strip wiped and refilled after its last cell.
    // The strips span the painter's whole width; nothing below its visible area can show.
    const int gWidth = int(std::ceil(deviceArea(g).right()));
    // Layout of the day texts stops at the visible bottom, while the strips take their width from
    // the whole device, whatever the clip.
    const double bottom = visibleArea(g).bottom();
    // A strip follows only every seventh cell, so a limit that is no multiple of 7 leaves its last
    // row without one.
    for (int i = 1; i <= laidOut.printDateSquareLimit && i <= 42; ++i) {
        const DayCell& c = laidOut.StaticText1[static_cast<std::size_t>(i)];
        const QFont font = gridFont(w.StaticText1[static_cast<std::size_t>(i)].font, c.TextSize);
        // The height of two digits, not of the entry, places the baseline, so it depends only on
        // the font and the cell. With Top 100, y 0 and h 16 the baseline is 100 + 6 + 8 = 114.
        const double h = WrappedText(QStringLiteral("88"), font, c.Width).height();
        g.setPen(c.TextColor);
        g.setFont(font);
        const int baseline = MonthGrid::toPixel(c.Top + 6 + y + h / 2.0);
        WrappedText::ofDay(c.Text, font, c.Width, baseline, bottom).draw(g, c.Left + x, baseline);
        if (i % 7 != 0)
            continue;
        // Cell 7 gives k = 1 and a strip from Horz[2], just under the first week row. That strip
        // is also the background of the second row, so it has to be filled before cell 8 is drawn.
        const std::size_t k = static_cast<std::size_t>(i / 7);
        const int stripTop = Horz[k + 1].Y1 + y;
        g.fillRect(QRect(0, stripTop, gWidth, stripHeight), Qt::white);
        const QRect strip(x, stripTop, Horz[k].X2, stripHeight);
        // The picture is read one row height below line k. With Horz[1] at 50, Horz[2] at 130 and
        // k = 3 at 210, the copy starts at 290. What lies past the picture's end stays white, as
        // does a strip that starts at or below the laid-out height when only a colour is set.
        if (!scaled.isNull())
            drawClipped(g, strip, scaled,
                        QRect(0, Horz[k].Y2 + Horz[2].Y2 - Horz[1].Y2, scaled.width(), stripHeight));
        else if (style.hasBackColor && Horz[k + 1].Y1 < laidOut.printLayout().calPrintHeight)
            g.fillRect(strip, style.backColor);
    }

    // Lines: the left border, laid out one pixel left of the area, is drawn at its edge.
    g.setPen(QPen(Vert[1].color, 0));
    const int x2 = lineEndOrigin.x(), y2 = lineEndOrigin.y();
    for (std::size_t i = 0; i <= 7; ++i) {
        const int shift = i == 0 ? 1 : 0;
        g.drawLine(Vert[i].X1 + x + shift, Vert[i].Y1 + y, Vert[i].X2 + x2 + shift, Vert[i].Y2 + y2);
        // Horizontal lines below the laid-out height are left out; the vertical ones have no such
        // test.
        if (Horz[i].Y1 <= laidOut.printLayout().calPrintHeight)
            g.drawLine(Horz[i].X1 + x, Horz[i].Y1 + y, Horz[i].X2 + x2, Horz[i].Y2 + y2);
    }

    // Headers, centred over their columns.
    for (std::size_t i = 1; i <= 7; ++i) {
        const WeekDayHeader& h = laidOut.WeekDay[i];
        const QFont font = gridFont(w.WeekDay[i].font, h.TextSize);
        const QString text = displayText(h.Text);
        g.setPen(w.WeekDay[i].TextColor);
        g.setFont(font);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
        // A column 80 wide at Left 100 with a text 20 wide starts it at 130, plus x. A text wider
        // than its column overhangs both sides equally.
        g.drawText(QPoint(MonthGrid::toPixel(h.Width / 2.0 - textWidth / 2.0 + h.Left + x), h.Top + y + 14), text);
    }
}

MonthPagePlacement placeMonthOnPage(QSize printable, QSize window, bool fitToPage)
{
    MonthPagePlacement p;
    p.forcePrint = fitToPage;
    p.calPrintWidth = fitToPage ? printable.width() - 1 : window.width();
    p.calPrintHeight = fitToPage ? printable.height() - 20 : window.height();
    // A window 640 wide on a page 540 wide gives 270 - 320 = -50. Fitted to a height of 720, the
    // month is 700 high and starts at 10.
    p.origin = QPoint(MonthGrid::toPixel(printable.width() / 2.0 - p.calPrintWidth / 2.0),
                      MonthGrid::toPixel(printable.height() / 2.0 - p.calPrintHeight / 2.0));
    return p;
}

void layOutMonthPage(MonthGrid& grid, const MonthPagePlacement& placement, bool workWeek, const std::string& clipSide)
{
    // Starting from the grid's own layout keeps the settings not named here. forcePrint and
    // drawOnlyWorkweek are only switched on, so a grid that already has them set keeps them.
    PrintLayout layout = grid.printLayout();
    if (placement.forcePrint)
        layout.forcePrint = true;
    layout.calPrintWidth = placement.calPrintWidth;
    layout.calPrintHeight = placement.calPrintHeight;
    if (workWeek)
        layout.drawOnlyWorkweek = true;
    // Stored before calibrating, since neither calibrate call is handed the size.
    grid.setPrintLayout(layout);
    if (workWeek)
        grid.calibrateCalWindowForWorkWeek(clipSide);
    else
        grid.calibrateCalWindow();
}
