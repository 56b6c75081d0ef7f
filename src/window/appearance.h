#pragma once
// The appearance setters that reach the shown month's cells, headers and lines: fonts, sizes
// and colours, each noted in the grid's preferences too where the preferences keep it. The
// calendar window applies the preferences through them.

#include <string>

class MonthGrid;

// The day cells' font; a `use` of 0 stands for the system font.
void changeCalFont(MonthGrid& grid, const std::string& font, int use);
void changeCalFont(MonthGrid& grid, const std::string& font);
void changeCalFontSize(MonthGrid& grid, int size);
void changeAllLineColor(MonthGrid& grid, const std::string& colour);
// Header i (1 to 7); any other i changes nothing. A `use` of 0 stands for the system font.
void changeWeekDayHeaderColor(MonthGrid& grid, int i, const std::string& colour);
void changeDayHeaderFont(MonthGrid& grid, int i, const std::string& font, int use);
void changeDayHeaderFont(MonthGrid& grid, int i, const std::string& font);
void changeWeekDayHeaderFontSize(MonthGrid& grid, int i, int size);
