#pragma once
// Which day cells of the shown month Edit Special appends its entry to: every given weekday,
// the 1st to 4th given weekday, or every N days between two days. Pure month arithmetic over
// the grid's CellIndexes, apart from the one step that writes the cells.

#include <string>
#include <vector>

class MonthGrid;

namespace special_fill {

enum class Rule { None, AllWeekdays, NthWeekday, EveryNDays };

struct Choice {
    Rule rule = Rule::None;
    int weekdayRow = -1; // 0 = Sunday .. 6 = Saturday; -1 when no row is selected
    int occurrence = 0;  // 1 to 4, for NthWeekday
    int step = 0;        // days, for EveryNDays; 0 for a step text that names none
    int firstDay = 0;    // for EveryNDays; an empty field counts 0
    int lastDay = 0;
};

struct Month {
    int startdate = 1; // CellIndex of day 1
    int daysInMonth = 0;
    int userStartOfWeek = 1; // 1 = Sunday .. 7 = Saturday
};

// Grid column 1..7 of weekday wd (1 = Sunday) when the week starts on weekday u.
int weekdayColumn(int wd, int u);
// The step of a row of the frequency menu ("Day", "2 Days" .. "7 Days", "14 Days"); 0 otherwise.
int stepOfFrequency(const std::string& text);
// The CellIndexes, ascending, whose day receives the entry; empty when no day would.
std::vector<int> cellsToFill(const Choice& choice, const Month& month);
// Adds a CR and the entry to the end of the text of each of the cells.
void appendEntry(MonthGrid& grid, const std::vector<int>& cells, const std::string& entry);

} // namespace special_fill
