// Day flags, the quick flag colour and the text colours of the day cells.

#include "calendar/month_grid.h"

#include <algorithm>

#include "calendar/color_helpers.h"
#include "framework/text.h"

namespace {

const QColor kBlack(0, 0, 0);

std::string colourPart(const std::string& userColorEntry)
{
    return text::nthField(userColorEntry, std::string(1, text::kChr1), 2);
}

} // namespace

std::string MonthGrid::dateColorString() const { return prefs().dateColorString(); }

std::string MonthGrid::prevNextColorHex() const { return prefs().prevNextColorHex(); }

void MonthGrid::flag(int d, const std::string& colour)
{
    if (const int i = cellOfDay(d); i != 0)
        flagCell(i, colour);
}

// Flags cell i, counted 1 to 42; any other index is ignored. The colour is stored as rebuilt from
// the parsed value, so "300-0-0" is kept as "255-0-0".
void MonthGrid::flagCell(int i, const std::string& colour)
{
    if (i < 1 || i > 42)
        return;
    // A cell already flagged in this colour needs no change notice.
    if (hasFlag[i] && flagColor[i] == colour)
        return;
    const QColor c = colorFromColorString(colour);
    StaticText1[i].TextColor = c;
    flagColor[i] = colorStringOf(c);
    hasFlag[i] = true;
    gridChanged();
}

bool MonthGrid::flagCheck(int d) const
{
    const int i = cellOfDay(d);
    return i != 0 && hasFlag[i];
}

// Gives the day the current date colour again and drops both the mark and its stored colour. A day
// without a cell (cellOfDay gives 0) is left alone.
void MonthGrid::deflag(int d)
{
    const int i = cellOfDay(d);
    if (i == 0)
        return;
    StaticText1[i].TextColor = colorFromColorString(dateColorString());
    hasFlag[i] = false;
    flagColor[i].clear();
    gridChanged();
}

// Clears the marks only and sends no change notice; stored colours and text colours are the work
// of clearAllColors.
void MonthGrid::clearAllFlags()
{
    hasFlag.fill(false);
}

void MonthGrid::clearAllColors()
{
    for (std::size_t i = 1; i <= 42; ++i) {
        flagColor[i].clear();
        StaticText1[i].TextColor = kBlack;
    }
    flagColor[0].clear();
    gridChanged();
}

void MonthGrid::deflagAllDates()
{
    for (std::size_t i = 1; i <= 42; ++i)
        StaticText1[i].TextColor = kBlack;
    gridChanged();
}

void MonthGrid::menuClearCal()
{
    clearCal();
    clearAllColors();
    // The marks must be gone before changeDateColor runs, since it passes over flagged cells and
    // would leave those black.
    clearAllFlags();
    initCalendar();
    changeDateColor(dateColorString());
    gridChanged();
}

// Takes the quick flag names from the first four user colours, stopping at the first empty entry,
// then makes entry 0 the checked one and its colour the quick flag colour.
void MonthGrid::setSubMenuColors()
{
    const DisplayPrefs& a = prefs();
    for (std::size_t i = 0; i < 4; ++i) {
        if (a.usersColors[i].empty())
            break;
        quickFlagNames[i] = text::nthField(a.usersColors[i], std::string(1, text::kChr1), 1);
    }
    quickFlagChecked = 0;
    quickFlagColor = colourPart(a.usersColors[0]);
    quickFlagMenuChanged();
}

// Accepts 0 to 3, the four quick flags; the result is false whether or not the index was accepted.
bool MonthGrid::_sub1_Action(int index)
{
    if (index < 0 || index > 3)
        return false;
    quickFlagChecked = index;
    quickFlagColor = colourPart(prefs().usersColors[static_cast<std::size_t>(index)]);
    quickFlagMenuChanged();
    return false;
}

void MonthGrid::changeDateColor(const std::string& colour)
{
    const QColor c = colorFromColorString(colour);
    for (int d = 1; d <= daysInMonth; ++d) {
        if (const int i = cellOfDay(d); i && !hasFlag[i])
            StaticText1[i].TextColor = c;
    }
    gridChanged();
}

// Colours the cells on both sides of the month, leaving flagged ones as they are. With startdate 4
// and 30 days these are cells 1 to 3 and 34 to 42. The min and max keep the index inside 1 to 42
// whatever startdate holds.
void MonthGrid::changePrevNextDateColor(const std::string& hex)
{
    const QColor c = convertHexToColor(hex);
    for (int i = std::min(startdate - 1, 42); i >= 1; --i) {
        if (!hasFlag[i])
            StaticText1[i].TextColor = c;
    }
    for (int i = std::max(startdate + daysInMonth, 1); i <= 42; ++i) {
        if (!hasFlag[i])
            StaticText1[i].TextColor = c;
    }
    gridChanged();
}
