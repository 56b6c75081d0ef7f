// Fitting the grid lines, weekday headers and day cells to a size: seven columns, or five
// for a work week.

#include "calendar/month_grid.h"
#include "calendar/week_rows.h"

#include <cmath>
#include <limits>


namespace {

constexpr int kHeaderBand = 75; // y of Horz(1): the first week row starts below the headers
constexpr int kOffPage = -2000;
constexpr int kCutLeft = -3500;
constexpr int kCutRight = 3500;

// The first n characters of a UTF-8 text.
std::string firstCharacters(const std::string& s, int n)
{
    // Bytes of the form 10xxxxxx continue a character, so they are taken along with its first byte
    // and no character is split.
    std::size_t end = 0;
    for (int count = 0; end < s.size() && count < n; ++count) {
        ++end;
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
            ++end;
    }
    return s.substr(0, end);
}

// Places Horz(i) for a grid of `rows` week rows `height` high; the lines past the last row
// fall below it, and when laying out for a page, off the page.
void placeRowLine(MonthGrid& g, std::size_t i, int rows, int height)
{
    // Horz(1) sits at 75 and Horz(rows + 1) at the full height. At height 675, six rows are 100
    // high each; five rows are 120 high, which puts Horz(7) at 795, past the bottom, and so at
    // -2000 on a page 675 high.
    int y = MonthGrid::toPixel(static_cast<double>(height - kHeaderBand) *
                                   (static_cast<double>(i - 1) / static_cast<double>(rows)) +
                               kHeaderBand);
    if (g.printLayout().forcePrint && y > g.printLayout().calPrintHeight)
        y = kOffPage;
    g.Horz[i].Y1 = g.Horz[i].Y2 = y;
    g.printDateSquareLimit = 7 * rows;
}

// Cell rectangles follow the lines just placed.
void placeCellsFromLines(MonthGrid& g, bool hideCutColumns)
{
    for (std::size_t n = 1; n <= 42; ++n) {
        const std::size_t j = (n - 1) % 7;
        const std::size_t r = (n - 1) / 7 + 1;
        DayCell& c = g.StaticText1[n];
        // With hideCutColumns, a column whose right line lies beyond the print width is moved out
        // to 3500.
        c.Left = hideCutColumns && g.printLayout().calPrintWidth < g.Vert[j + 1].X1 ? kCutRight : g.Vert[j].X1 + 2;
        c.Top = g.Horz[r].Y1 + 1;
        c.Height = g.Horz[r + 1].Y1 - g.Horz[r].Y1 - 2;
        c.Width = g.Vert[j + 1].X1 - g.Vert[j].X1 - 1;
    }
}
} // namespace

// Rounds to the nearest pixel. NaN becomes 0 and values outside the range of int stop at its
// limits, because converting them directly would be undefined.
int MonthGrid::toPixel(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::round(v);
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

void MonthGrid::calibrateCalWindow()
{
    const DisplayPrefs& a = prefs();
    const CalendarClass* date = calendar().date.get();
    const PrintLayout& page = printLayout_;
    const int W = page.forcePrint ? page.calPrintWidth : gridWidth();
    const int H = page.forcePrint ? page.calPrintHeight : gridHeight();
    // The compact forms below (short weekday names, small cell text) go by the window's own width
    // even when W is a page width.
    const int ownWidth = gridWidth();
    const int rows = weekRows(whereToEnd);

    for (std::size_t i = 0; i <= 7; ++i) {
        Horz[i].X2 = W;
        Vert[i].Y2 = H;
        // The leftmost line stands at -1, just outside the grid; the others divide W by seven, so
        // a width of 700 puts them at 100, 200 and on to 700.
        const int x = i == 0 ? -1 : toPixel(static_cast<double>(W) * (static_cast<double>(i) / 7.0));
        Vert[i].X1 = Vert[i].X2 = x;
        if (i == 0)
            continue;
        placeRowLine(*this, i, rows, H);
        WeekDayHeader& h = WeekDay[i];
        h.TextSize = ownWidth <= 480 && !page.forcePrint ? 10 : a.WeekDayHeaderFontSize[i - 1];
        // Uses the line to the left, which the previous pass has already placed.
        h.Width = Vert[i].X1 - Vert[i - 1].X1;
        h.Left = Vert[i - 1].X1;
    }

    if (date) {
        // A start day outside 1 to 7 counts as 1. With a start of 2, header 1 shows day 2 and
        // header 7 shows day 1, since 2 + 7 - 1 = 8 wraps round.
        const int u = a.userStartOfWeek >= 1 && a.userStartOfWeek <= 7 ? a.userStartOfWeek : 1;
        for (int i = 1; i <= 7; ++i) {
            int k = u + i - 1;
            if (k > 7)
                k -= 7;
            const std::string name = date->convertDayOfWeekToString(k);
            WeekDay[static_cast<std::size_t>(i)].Text = ownWidth <= 400 ? firstCharacters(name, 3) + "." : name;
        }
    }

    const int cellSize = ownWidth <= 400 ? 9 : a.currentFontSize;
    for (std::size_t n = 1; n <= 42; ++n)
        StaticText1[n].TextSize = cellSize;
    placeCellsFromLines(*this, false);

    closeDateInfoViewer();
    gridChanged();
}

// Spreads five of the seven columns over the whole width and pushes the other two out of sight.
// The side says where those two are: "right" for the last two, "left" for the first two, anything
// else for the first and the last. Header texts, header widths and cell text sizes are not set
// here and stay as they were.
void MonthGrid::calibrateCalWindowForWorkWeek(const std::string& side)
{
    const DisplayPrefs& a = prefs();
    const PrintLayout& page = printLayout_;
    const int W = page.forcePrint ? page.calPrintWidth : gridWidth();
    const int H = page.forcePrint ? page.calPrintHeight : gridHeight();
    const int rows = weekRows(whereToEnd);
    const auto fifth = [W](int k) {
        return toPixel(static_cast<double>(W) * (static_cast<double>(k) / 5.0));
    };

    for (std::size_t i = 0; i <= 7; ++i) {
        Horz[i].X2 = W;
        Vert[i].Y2 = H;
        const int k = static_cast<int>(i);
        if (side == "right") {
            if (i >= 6)
                Vert[i].X1 = kCutRight;
            else if (i >= 1)
                Vert[i].X1 = fifth(k);
        } else if (side == "left") {
            Vert[i].X1 = i <= 1 ? kCutLeft : fifth(k - 2);
        } else {
            Vert[i].X1 = i == 0 ? kCutLeft : i == 7 ? kCutRight : fifth(k - 1);
        }
        Vert[i].X2 = Vert[i].X1;
        if (i == 0)
            continue;
        placeRowLine(*this, i, rows, H);
        WeekDayHeader& h = WeekDay[i];
        h.TextSize = a.WeekDayHeaderFontSize[i - 1];
        // Centres the header between its two lines, 2 pixels to the right: lines at 200 and 400
        // with a width of 100 give 300 - 50 + 2 = 252.
        h.Left = toPixel(static_cast<double>(Vert[i].X1 + Vert[i - 1].X1) / 2.0 - static_cast<double>(h.Width) / 2.0 + 2.0);
    }
    placeCellsFromLines(*this, true);

    closeDateInfoViewer();
    gridChanged();
}
