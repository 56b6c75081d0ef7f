/*
 * Writes the month and the first weekday into the state a grid works from; the overloads taking a
 * grid pass down to the first one.
 */
#include "support/shown_month.h"

#include <memory>

void showMonth(CalendarChoice& calendar, DisplayPrefs& prefs, int year, int month, int u)
{
    if (!calendar.date)
        calendar.date = std::make_unique<CalendarClass>();
    calendar.date->year = year;
    calendar.date->month = month;
    // Day 1 exists in every month, so no 31 can be left over in a February.
    calendar.date->day = 1;
    prefs.userStartOfWeek = u;
}

void showMonth(MonthGrid& grid, int year, int month, int u) { showMonth(grid.calendar(), grid.prefs(), year, month, u); }

void showCalendarMonth(MonthGrid& grid, const std::string& user, int year, int month, int u)
{
    grid.calendar().user = user;
    showMonth(grid, year, month, u);
}
