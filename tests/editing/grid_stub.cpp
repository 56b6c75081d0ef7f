// TEST-ONLY STUB, to be deleted when the month grid and month file operations are merged in:
// the few MonthGrid operations the day-editing tests call, with the behaviour the grid and
// the month file give them. autosave writes the cell texts, not the real month file format,
// to the MonthFile's path, so the tests can see when and where the month was saved.

#include <string>

#include "app/app.h"
#include "app/color_helpers.h"
#include "calendar/month_grid.h"
#include "framework/text.h"

namespace {
// Day 1 stands in cell startdate itself, hence the minus 1. A day outside the month still gives a
// number, so callers test it with inGrid before indexing.
int cellOf(int startdate, int d) { return startdate + d - 1; }
bool inGrid(int cell) { return cell >= 1 && cell <= 42; }
}

// Returns what follows the first line break, whichever of CR or LF it is: "7\rPiano" gives
// "Piano", while "7\n" gives an empty text. Later breaks in the entry come back as CR.
std::string MonthGrid::getDateText(int d) const
{
    const int cell = cellOf(startdate, d);
    if (!inGrid(cell))
        return {};
    const std::string t = text::replaceAll(StaticText1[static_cast<std::size_t>(cell)].Text, "\n", "\r");
    const auto cr = t.find('\r');
    return cr == std::string::npos ? std::string() : t.substr(cr + 1);
}

bool MonthGrid::flagCheck(int d) const
{
    const int cell = cellOf(startdate, d);
    return inGrid(cell) && hasFlag[static_cast<std::size_t>(cell)];
}

void MonthGrid::flag(int d, const std::string& colour)
{
    const auto cell = static_cast<std::size_t>(cellOf(startdate, d));
    // inGrid is tested first, so a cell outside 1 to 42 never reaches the arrays. A day already
    // flagged in this colour is left alone.
    if (!inGrid(static_cast<int>(cell)) || (hasFlag[cell] && flagColor[cell] == colour))
        return;
    const QColor c = colorFromColorString(colour);
    StaticText1[cell].TextColor = c;
    flagColor[cell] = colorStringOf(c);
    hasFlag[cell] = true;
}

void MonthGrid::deflag(int d)
{
    const auto cell = static_cast<std::size_t>(cellOf(startdate, d));
    if (!inGrid(static_cast<int>(cell)))
        return;
    StaticText1[cell].TextColor = colorFromColorString(app().currentFontColor);
    hasFlag[cell] = false;
    flagColor[cell].clear();
}

void MonthGrid::clearCal()
{
    for (int i = 1; i <= 42; ++i)
        StaticText1[static_cast<std::size_t>(i)].Text.clear();
}

void MonthGrid::clearAllFlags() { hasFlag.fill(false); }

void MonthGrid::clearAllColors()
{
    for (int i = 1; i <= 42; ++i) {
        flagColor[static_cast<std::size_t>(i)].clear();
        StaticText1[static_cast<std::size_t>(i)].TextColor = QColor(0, 0, 0);
    }
}

void MonthGrid::initCalendar()
{
    CalendarClass& date = *app().date;
    const int sd = date.figureStartDate();
    const int u = app().userStartOfWeek;
    // Both weekdays count from 1 for Sunday, and the result lies between 1 and 7. June 2024 begins
    // on a Saturday (7): a week from Sunday gives 7 - 1 + 1 = 7, one from Monday gives 6. A month
    // beginning on Sunday with the week from Monday gives 1 - 2 + 8 = 7.
    startdate = u <= sd ? sd - u + 1 : sd - u + 8;
    daysInMonth = date.figureDaysInMonth();
    initCalDates();
}

void MonthGrid::initCalDates()
{
    const CalendarClass& date = *app().date;
    const int prev = date.month == 1 ? 12 : date.month - 1;
    const int next = date.month == 12 ? 1 : date.month + 1;
    const int prevDays = date.figureDaysInMonth(prev);
    const QColor outside(0x75, 0x77, 0x8A);
    // Runs backwards from the cell before day 1. For June 2024 with startdate 7, cell 6 gets 31
    // and cell 1 gets 26; with startdate 1 nothing is written.
    for (int c = startdate - 1, k = 0; c >= 1; --c, ++k) {
        StaticText1[static_cast<std::size_t>(c)].Text = std::to_string(prevDays - k);
        StaticText1[static_cast<std::size_t>(c)].TextColor = outside;
    }
    if (startdate > 1)
        StaticText1[static_cast<std::size_t>(startdate - 1)].Text += " <- " + date.convertMonthToString(prev);
    // Only the text is set here; the colour of the month's own days is left as it was.
    for (int d = 1; d <= daysInMonth; ++d)
        StaticText1[static_cast<std::size_t>(startdate + d - 1)].Text = std::to_string(d) + "\n";
    for (int c = startdate + daysInMonth, k = 1; c <= 42; ++c, ++k) {
        StaticText1[static_cast<std::size_t>(c)].Text = std::to_string(k);
        StaticText1[static_cast<std::size_t>(c)].TextColor = outside;
    }
    // startdate is at most 7 and a month at most 31 days, so this cell is at most 38 and lies
    // inside the grid.
    StaticText1[static_cast<std::size_t>(startdate + daysInMonth)].Text += " -> " + date.convertMonthToString(next);
    whereToEnd = startdate + daysInMonth;
    calibrateCalWindow();
}

void MonthGrid::calibrateCalWindow()
{
    // whereToEnd is the first cell after the month. June 2024 with startdate 7 ends in cell 36, so
    // whereToEnd is 37 and the limit 42; with startdate 6 it is 36 and the limit 35.
    printDateSquareLimit = whereToEnd > 36 ? 42 : whereToEnd > 29 ? 35 : 28;
    closeDateInfoViewer();
}

void MonthGrid::menuClearCal()
{
    clearCal();
    clearAllColors();
    clearAllFlags();
    initCalendar();
    // clearAllColors has left the days black and initCalendar does not colour them, so the font
    // colour is given here.
    const QColor dayColour = colorFromColorString(app().currentFontColor);
    for (int d = 1; d <= daysInMonth; ++d) {
        if (!hasFlag[static_cast<std::size_t>(startdate + d - 1)])
            StaticText1[static_cast<std::size_t>(startdate + d - 1)].TextColor = dayColour;
    }
    gridChanged();
}

void MonthGrid::autosave()
{
    if (printingNow)
        return;
    const App& a = app();
    const auto folder = userFolder(a.user);
    if (!folder)
        return;
    dataFolder().createFolder();
    folder->createFolder();
    std::string bytes;
    // The mark follows each text, empty ones too, so a cell can be found by its place.
    for (int i = 1; i <= 42; ++i)
        bytes += StaticText1[static_cast<std::size_t>(i)].Text + "\xC2\xAE";
    folder->child(a.date->convertMonthToString() + " " + std::to_string(a.date->year) + ".tib").writeAll(bytes);
}
