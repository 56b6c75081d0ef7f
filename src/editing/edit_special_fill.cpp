/*
 * Turns a Choice into the grid cells it selects, and writes an entry to such cells as a separate
 * step. Cells are numbered 1 to 42, seven to a row, and each rule drops those that hold no day of
 * the month. Unusable input gives an empty list, not an error, so appendEntry then changes
 * nothing. The caller redraws the grid afterwards.
 */
#include "editing/edit_special_fill.h"

#include <array>
#include <string_view>

#include "calendar/month_grid.h"

namespace special_fill {

namespace {

bool holdsDay(int cell, const Month& month)
{
    return cell >= month.startdate && cell <= month.startdate + month.daysInMonth - 1 && cell >= 1 && cell <= 42;
}

std::vector<int> allWeekdays(int weekdayRow, const Month& month)
{
    std::vector<int> cells;
    const int col = weekdayColumn(weekdayRow + 1, month.userStartOfWeek);
    // Tries the column in all six rows; holdsDay drops the blanks before day 1 and after the last
    // day.
    for (int i = col; i <= col + 35; i += 7) {
        if (holdsDay(i, month))
            cells.push_back(i);
    }
    return cells;
}

std::vector<int> nthWeekday(int weekdayRow, int occurrence, const Month& month)
{
    if (occurrence < 1 || occurrence > 4)
        return {};
    // With day 1 in cell 4 and col 2, the first occurrence is cell 2 + 7 = 9, which is day 6.
    const int col = weekdayColumn(weekdayRow + 1, month.userStartOfWeek);
    // The weekday's first day of the month is in the first grid row when its column is not
    // left of day 1, else in the second.
    const int cell = col + 7 * (month.startdate <= col ? occurrence - 1 : occurrence);
    if (!holdsDay(cell, month))
        return {};
    return {cell};
}

std::vector<int> everyNDays(const Choice& choice, const Month& month)
{
    const int n = month.daysInMonth;
    // A step of 0, as stepOfFrequency gives for unknown text, would never end the loop below.
    if (choice.step < 1 || choice.firstDay < 1 || choice.firstDay > n || choice.lastDay < 1 || choice.lastDay > n)
        return {};
    std::vector<int> cells;
    // Days 1 to 10 by 3 with startdate 4 give cells 4, 7, 10 and 13. A first day after the last
    // gives none.
    for (int d = choice.firstDay; d <= choice.lastDay; d += choice.step) {
        const int cell = month.startdate + d - 1;
        if (holdsDay(cell, month))
            cells.push_back(cell);
    }
    return cells;
}

} // namespace

// With a Monday start (u = 2), Monday gets column 1 and Sunday wraps round to 8 - 1 = 7.
int weekdayColumn(int wd, int u) { return u <= wd ? wd - u + 1 : 8 - (u - wd); }

int stepOfFrequency(const std::string& text)
{
    static constexpr std::array<std::pair<std::string_view, int>, 8> steps{{{"Day", 1},
                                                                           {"2 Days", 2},
                                                                           {"3 Days", 3},
                                                                           {"4 Days", 4},
                                                                           {"5 Days", 5},
                                                                           {"6 Days", 6},
                                                                           {"7 Days", 7},
                                                                           {"14 Days", 14}}};
    for (const auto& [name, days] : steps) {
        if (text == name)
            return days;
    }
    return 0;
}

std::vector<int> cellsToFill(const Choice& choice, const Month& month)
{
    // Only the weekday rules need a selected row; EveryNDays works with weekdayRow still -1.
    const bool weekdayRule = choice.rule == Rule::AllWeekdays || choice.rule == Rule::NthWeekday;
    if (weekdayRule && (choice.weekdayRow < 0 || choice.weekdayRow > 6))
        return {};
    switch (choice.rule) {
    case Rule::AllWeekdays:
        return allWeekdays(choice.weekdayRow, month);
    case Rule::NthWeekday:
        return nthWeekday(choice.weekdayRow, choice.occurrence, month);
    case Rule::EveryNDays:
        return everyNDays(choice, month);
    case Rule::None:
        break;
    }
    return {};
}

void appendEntry(MonthGrid& grid, const std::vector<int>& cells, const std::string& entry)
{
    for (int cell : cells) {
        if (cell >= 1 && cell <= 42)
            grid.StaticText1[static_cast<std::size_t>(cell)].Text += '\r' + entry;
    }
}

} // namespace special_fill
