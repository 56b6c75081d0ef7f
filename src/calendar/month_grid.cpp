// Mapping the shown month onto the 42 DayCells, and reading them back.

#include "calendar/month_grid.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "calendar/color_helpers.h"

namespace {

// Design positions of the controls; the first layout replaces them.
constexpr int kHeaderLeft[8] = {0, 21, 108, 195, 275, 371, 471, 551};
// Entry 0 in the header arrays is filler, so that a weekday's number is its index; the line arrays
// below use all eight entries.
constexpr int kHeaderWidth[8] = {0, 48, 52, 54, 69, 60, 41, 59};
constexpr int kHorzY[8] = {51, 75, 92, 162, 232, 302, 372, 442};
constexpr int kVertX[8] = {0, 89, 178, 267, 356, 445, 534, 625};
const char* const kHeaderText[8] = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A first day of the week outside 1..7 (preferences never read) counts as Sunday.
int firstDayOfWeek(const DisplayPrefs& prefs)
{
    const int u = prefs.userStartOfWeek;
    return u >= 1 && u <= 7 ? u : 1;
}

} // namespace

MonthGrid::MonthGrid()
{
    for (std::size_t i = 1; i <= 7; ++i) {
        WeekDay[i].Text = kHeaderText[i];
        WeekDay[i].Left = kHeaderLeft[i];
        WeekDay[i].Width = kHeaderWidth[i];
    }
    for (std::size_t i = 0; i <= 7; ++i) {
        Horz[i] = GridLine{0, kHorzY[i], 625, kHorzY[i]};
        Vert[i] = GridLine{kVertX[i], 51, kVertX[i], 442};
    }
}

// Keeps the addresses only: both objects stay the caller's and must outlive the grid's use of
// them. An empty ensureFolder is fine, since the saves test it before calling.
void MonthGrid::share(CalendarChoice& calendar, DisplayPrefs& prefs, std::function<void()> ensureFolder)
{
    values_.calendar = &calendar;
    values_.prefs = &prefs;
    ensureCalendarFolder = std::move(ensureFolder);
}

// Counts only while no observer is set, and lays nothing out by itself.
void MonthGrid::setGridSize(int width, int height)
{
    values_.width = width;
    values_.height = height;
}

void MonthGrid::gridChanged()
{
    if (values_.observer)
        values_.observer->gridChanged();
}

void MonthGrid::quickFlagMenuChanged()
{
    if (values_.observer)
        values_.observer->quickFlagMenuChanged();
}

void MonthGrid::closeDateInfoViewer()
{
    if (values_.observer)
        values_.observer->closeDateInfoViewer();
}

// Day 10 with startdate 4 sits in cell 13. The result 0 also covers a day that would fall off the
// 42 cells, so callers must test it before indexing: entry 0 exists but is never shown.
int MonthGrid::cellOfDay(int d) const
{
    if (d < 1 || d > daysInMonth)
        return 0;
    const int i = startdate + d - 1;
    return i >= 1 && i <= 42 ? i : 0;
}

void MonthGrid::initCalendar()
{
    CalendarClass* date = calendar().date.get();
    if (!date)
        return;
    const int sd = date->figureStartDate();
    const int u = firstDayOfWeek(prefs());
    // Counts sd from the chosen first weekday, wrapping by seven when it comes earlier in the
    // week. With u = 2, sd = 4 gives cell 3, and sd = 1 gives cell 7 rather than 0.
    startdate = u <= sd ? sd - u + 1 : sd - u + 8;
    daysInMonth = date->figureDaysInMonth();
    initCalDates();
}

// Overwrites the text of the cells, entries included, so loading a file must run this first and
// place its entries afterwards. Flags and the text colour of the month's own days are left alone.
void MonthGrid::initCalDates()
{
    if (!calendar().date)
        return;
    const CalendarClass& date = *calendar().date;
    const int month = date.month;
    const int prev = month == 1 ? 12 : month - 1;
    const int next = month == 12 ? 1 : month + 1;
    // No year is needed for the step back from January: December has 31 days in every year.
    const int prevDays = date.figureDaysInMonth(prev);
    const QColor outside = convertHexToColor(prevNextColorHex());

    // The fields may come from a month file: keep every index on the grid.
    const int first = std::clamp(startdate, 1, 43);
    if (first > 1) {
        int k = 0;
        // Runs backwards from the cell before day 1. With startdate 4 and prevDays 31, cells 3, 2
        // and 1 get 31, 30 and 29.
        for (int c = first - 1; c >= 1; --c, ++k) {
            StaticText1[c].Text = std::to_string(prevDays - k);
            StaticText1[c].TextColor = outside;
        }
        // Appended after the loop, which assigns the whole text and would wipe the label.
        StaticText1[first - 1].Text += " <- " + date.convertMonthToString(prev);
    }
    for (int d = 1; d <= daysInMonth; ++d) {
        // The line break stays even without an entry: it marks where the number ends, and
        // getDateText looks for it.
        if (const int c = cellOfDay(d))
            StaticText1[c].Text = std::to_string(d) + "\n";
    }
    const int after = startdate + daysInMonth;
    int k = 1;
    // A 30-day month starting in cell 4 gives after = 34, so cells 34 to 42 get 1 to 9.
    for (int c = std::max(after, 1); c <= 42; ++c, ++k) {
        StaticText1[c].Text = std::to_string(k);
        StaticText1[c].TextColor = outside;
    }
    if (after >= 1 && after <= 42)
        StaticText1[after].Text += " -> " + date.convertMonthToString(next);
    // One past the last day's cell, not the last day itself.
    whereToEnd = after;
    calibrateCalWindow();
}

// Removes the day numbers too, while startdate, flags and colours stay; initCalDates brings the
// numbers back.
void MonthGrid::clearCal()
{
    for (std::size_t i = 1; i <= 42; ++i)
        StaticText1[i].Text.clear();
    gridChanged();
}

std::string MonthGrid::getDateText(int d) const
{
    const int i = cellOfDay(d);
    if (i == 0)
        return {};
    std::string s = StaticText1[i].Text;
    for (char& c : s) {
        if (c == '\n')
            c = '\r';
    }
    // The first break ends the number, later ones belong to the entry: "5\nLunch\nCall" gives
    // "Lunch\rCall". A doubled "&" stays doubled here.
    const auto cr = s.find('\r');
    return cr == std::string::npos ? std::string() : s.substr(cr + 1);
}

int MonthGrid::dayAt(QPoint point, SharedEdge shared) const
{
    int found = 0;
    for (int d = 1; d <= daysInMonth; ++d) {
        const int i = cellOfDay(d);
        if (!i)
            continue;
        const DayCell& c = StaticText1[static_cast<std::size_t>(i)];
        if (c.Left <= point.x() && point.x() <= c.Left + c.Width && c.Top <= point.y() &&
            point.y() <= c.Top + c.Height) {
            if (shared == SharedEdge::Earlier)
                return d;
            // Later keeps scanning, so the last match wins; at a corner shared by four days that
            // is the highest one.
            found = d;
        }
    }
    return found;
}

void MonthGrid::setWeekDayNames()
{
    const CalendarClass* date = calendar().date.get();
    if (!date)
        return;
    const int u = firstDayOfWeek(prefs());
    for (int i = 1; i <= 7; ++i) {
        int w = u + i - 1;
        // One subtraction is enough, as w is at most 13. With u = 2 the headers take weekdays 2 to
        // 7, then 1.
        if (w > 7)
            w -= 7;
        WeekDay[static_cast<std::size_t>(i)].Text = date->convertDayOfWeekToString(w);
    }
    gridChanged();
}

std::string MonthGrid::monthTitle() const
{
    const CalendarClass* date = calendar().date.get();
    if (!date)
        return {};
    return date->convertMonthToString() + " " + std::to_string(date->year);
}

std::string MonthGrid::unEscapeAmpersands(std::string s)
{
    // In place, a run at a time: each run through an "&" moves down whole, and an "&" right
    // after it is dropped. A text without "&&" is handed back as it came.
    std::size_t to = s.find("&&");
    if (to == std::string::npos)
        return s;
    char* const text = s.data();
    for (std::size_t from = to; from < s.size();) {
        const void* amp = std::memchr(text + from, '&', s.size() - from);
        // The run includes its "&", which is how one of each pair survives.
        const std::size_t end = amp ? static_cast<std::size_t>(static_cast<const char*>(amp) - text) + 1 : s.size();
        // Source and target may overlap once a character has been dropped, which memcpy does not
        // allow.
        std::memmove(text + to, text + from, end - from);
        to += end - from;
        from = end;
        // Skips one "&" at most, so pairs are read from the left: "a&&b&&&c" becomes "a&b&&c".
        if (amp && from < s.size() && text[from] == '&')
            ++from;
    }
    s.resize(to);
    return s;
}
