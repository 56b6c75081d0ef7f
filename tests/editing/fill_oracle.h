#pragma once
// The days Edit Special should write, worked out from the calendar itself (the weekday of
// each date) rather than from grid columns, so it checks the column arithmetic.

#include <vector>

#include "editing/edit_special_fill.h"
#include "framework/date.h"

struct ShownMonth {
    int year;
    int month;
    int u; // first day of the week, 1 = Sunday
    int days() const
    {
        static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : lengths[month - 1];
    }
    // CellIndex of day 1: how many columns day 1 stands right of the week's first day, plus 1.
    int startdate() const { return (Date::weekdayOf(year, month, 1) - u + 7) % 7 + 1; }
    special_fill::Month shape() const { return {startdate(), days(), u}; }
};

inline std::vector<int> expectedCells(const special_fill::Choice& c, const ShownMonth& m)
{
    using special_fill::Rule;
    std::vector<int> days;
    const int n = m.days();
    if (c.rule == Rule::AllWeekdays || c.rule == Rule::NthWeekday) {
        for (int d = 1; d <= n; ++d) {
            if (Date::weekdayOf(m.year, m.month, d) == c.weekdayRow + 1)
                days.push_back(d);
        }
        if (c.rule == Rule::NthWeekday)
            days = c.occurrence >= 1 && c.occurrence <= 4 ? std::vector<int>{days[static_cast<std::size_t>(c.occurrence - 1)]}
                                                          : std::vector<int>{};
    } else if (c.rule == Rule::EveryNDays && c.step > 0 && c.firstDay >= 1 && c.firstDay <= n && c.lastDay >= 1 &&
               c.lastDay <= n) {
        for (int d = c.firstDay; d <= c.lastDay; d += c.step)
            days.push_back(d);
    }
    std::vector<int> cells;
    for (int d : days)
        cells.push_back(m.startdate() + d - 1);
    return cells;
}
