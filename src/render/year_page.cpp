/*
 * Places every text by arithmetic from the printable size and measured text widths, in two passes.
 * The first draws names and header rows, one row of blocks at a time; the second draws the day
 * numbers block by block, stepping a date from month to month. Both work out a block's place from
 * its row and column separately, so a change to the spacing in one pass must be matched in the
 * other.
 */
#include "render/year_page.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "calendar/calendar_class.h"
#include "calendar/month_grid.h"
#include "render/grid_text.h"

namespace {

int whole(double v) { return MonthGrid::toPixel(v); }

// The header row: each caption's first two characters, upper-cased, one blank between them.
QString headerRow(const std::array<std::string, 7>& weekDays)
{
    // "Sunday" gives "SU". An empty caption still keeps its blank, and a short one narrows the
    // whole row.
    QStringList pieces;
    for (const std::string& caption : weekDays)
        pieces << QString::fromStdString(caption).left(2).toUpper();
    return pieces.join(QLatin1Char(' '));
}

// Column 1 to 7 of weekday wd (1 = Sunday) when the week starts on weekday u.
int weekdayColumn(int wd, int u) { return u <= wd ? wd - u + 1 : 8 - (u - wd); }

} // namespace

void drawOnePageCalendar(QPainter& g, const YearPage& page)
{
    const double W = page.printable.width();
    const double H = page.printable.height();
    const bool landscape = H < W;
    const int cols = landscape ? 4 : 3;
    const int rows = landscape ? 3 : 4;
    // A page 612 wide with 540 printable gives 306 - 270 = 36, which moves the title by 9. A
    // square page counts as upright.
    const int shift = landscape ? 0 : whole(page.pageWidth / 2.0 - W / 2.0);

    const CalendarClass arithmetic;
    const int endYear = page.year <= page.lastYear ? page.lastYear : page.year;
    // Ranges other than one year's twelve months draw what fits in the twelve blocks.
    const int count = std::clamp(
        arithmetic.figureRangeInMonthsBetweenDates(page.firstMonth, page.year, page.lastMonth, endYear), 0, cols * rows);
    // The counter runs on past 12 when the range crosses into a new year: 12 months from month 9
    // end at 20, and 13 is January again. With a count of 0, last falls before the first month and
    // no block is drawn.
    const int last = page.firstMonth + count - 1;
    const auto monthName = [&page](int counter) {
        const auto i = static_cast<std::size_t>((counter - 1) % 12);
        return QString::fromStdString(i < page.monthNames.size() ? page.monthNames[i] : std::string());
    };

    // The title.
    QFont font = gridFont("System", 36);
    g.setFont(font);
    const QString title = QString::number(page.year);
    QFontMetricsF metrics(font, g.device());
    const double th36 = metrics.height();
    g.drawText(QPointF(whole(W / 2 - metrics.horizontalAdvance(title) / 2 - shift / 4.0), whole(th36)), title);

    font = gridFont("System", 12);
    g.setFont(font);
    metrics = QFontMetricsF(font, g.device());
    const double top = th36 + 30;
    const double th12 = metrics.height();
    // Month names are centred by this fixed text, while the header row and day columns follow the
    // width of the real captions.
    const double wFixed = metrics.horizontalAdvance(QStringLiteral("SU MO TU WE TH FR SA"));
    const QString header = headerRow(page.weekDays);
    const double wHeader = metrics.horizontalAdvance(header);
    QFont underlined = font;
    underlined.setUnderline(true);

    // Month names and header rows, one block row at a time.
    int counter = page.firstMonth;
    for (int r = 1; r <= rows; ++r) {
        // Kept because the name loop moves the counter on to the next row before the headers are
        // drawn.
        const int rowFirst = counter;
        const int rowY = whole(top + H * (r - 1) / rows);
        for (int c = 1; c <= cols; ++c, ++counter) {
            if (counter > last)
                continue;
            const QString name = monthName(counter);
            // With W 540, three columns and wFixed 120, the second block's name is centred on 180
            // + 40 + 60 = 280, less the shift.
            const double x = W * (c - 1) / cols + wFixed / cols + wFixed / 2 - metrics.horizontalAdvance(name) / 2 - shift;
            g.drawText(QPointF(whole(x), rowY), name);
        }
        g.setFont(underlined);
        for (int c = 1; c <= cols && rowFirst + c - 1 <= last; ++c)
            g.drawText(QPointF(whole(W * (c - 1) / cols + wHeader / cols - shift), rowY + th12), header);
        g.setFont(font);
    }

    // Day numbers, block by block.
    CalendarClass dayDate;
    dayDate.day = 1;
    dayDate.month = page.firstMonth;
    dayDate.year = page.year;
    // Drawing adds wHeader / 7 back, so column 1 begins where the header row does: for a width of
    // 126 and three columns, 24 + 18 = 42.
    const int start = whole(wHeader / cols - wHeader / 7);
    const int startOfWeek = page.startOfWeek >= 1 && page.startOfWeek <= 7 ? page.startOfWeek : 1;
    for (int n = 0; n < count; ++n) {
        const int r = n / cols + 1;
        const int c = n % cols + 1;
        // The column of day 1. For a week starting on Monday (2), a month that begins on Sunday
        // (1) gives 8 - (2 - 1) = 7.
        const int first = weekdayColumn(dayDate.figureStartDate(), startOfWeek);
        const int days = dayDate.figureDaysInMonth();
        double lineY = whole(top + th12 + H * (r - 1) / rows) + th12;
        int offset = start;
        for (int i = 1; i <= 42; ++i) {
            // Places before day 1 and after the last day stay blank but still advance the column.
            // With day 1 in column 7, day 31 falls on place 37, which is why six lines are needed.
            const int d = i - first + 1;
            if (d >= 1 && d <= days) {
                const QString text = d < 10 ? QStringLiteral(" %1").arg(d) : QString::number(d);
                g.drawText(QPointF(whole(W * (c - 1) / cols + wHeader / 7 + offset - shift), lineY), text);
            }
            if (i % 7 == 0) {
                lineY += th12;
                offset = start;
            } else {
                // Rounded at each step; going back to start on each new line keeps the columns
                // aligned from line to line.
                offset = whole(offset + wHeader / 6.5);
            }
        }
        // The year must step with the month, or the blocks after December would take their
        // weekdays from the wrong year.
        if (dayDate.month == 12) {
            dayDate.month = 1;
            ++dayDate.year;
        } else {
            ++dayDate.month;
        }
    }
}
