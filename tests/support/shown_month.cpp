#include "support/shown_month.h"

#include <memory>

void showMonth(MonthGrid& grid, int year, int month, int u)
{
    CalendarChoice& c = grid.calendar();
    if (!c.date)
        c.date = std::make_unique<CalendarClass>();
    c.date->year = year;
    c.date->month = month;
    c.date->day = 1;
    grid.prefs().userStartOfWeek = u;
}

void showCalendarMonth(MonthGrid& grid, const std::string& user, int year, int month, int u)
{
    grid.calendar().user = user;
    showMonth(grid, year, month, u);
}
