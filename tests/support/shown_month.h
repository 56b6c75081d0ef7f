#pragma once
// A calendar showing a month, set up the one way every grid, window and dialog test needs it:
// the calendar choice (a grid's, or the application's before any window shares it) names the
// calendar and holds the month (on its first day), and the preferences hold the first day of
// the week (1 = Sunday). The cells are not rebuilt; a test calls initCalendar or changeMonth
// when it wants them.

#include <string>

#include "calendar/month_grid.h"

// Month `month` of `year`, weeks from weekday u; the calendar named stays as it is.
void showMonth(CalendarChoice& calendar, DisplayPrefs& prefs, int year, int month, int u = 1);
void showMonth(MonthGrid& grid, int year, int month, int u = 1);
// The same, of the calendar `user`.
void showCalendarMonth(MonthGrid& grid, const std::string& user, int year, int month, int u = 1);
