#include "framework/date.h"

#include <QDate>

Date::Date()
{
    const QDate today = QDate::currentDate();
    year = today.year();
    month = today.month();
    day = today.day();
}

int Date::dayOfWeek() const { return weekdayOf(year, month, day); }

int Date::weekdayOf(int y, int m, int d)
{
    // Sakamoto's method over the proleptic Gregorian calendar, valid for any year >= 1; w is
    // 0 for Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 1 || m > 12)
        return 1;
    long long year = y;
    if (m < 3)
        year -= 1;
    long long w = (year + year / 4 - year / 100 + year / 400 + offsets[m - 1] + d) % 7;
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}
