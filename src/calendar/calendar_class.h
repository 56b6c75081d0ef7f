#pragma once
// A date that carries the month and weekday name tables in use and the month arithmetic.

#include <string>
#include <vector>

#include "framework/date.h"

class CalendarClass : public Date {
public:
    CalendarClass(); // today, English names

    std::vector<std::string> monthNames;   // [0] = January
    std::vector<std::string> weekDayNames; // [0] = Sunday

    void initMonthAndWeekDayNamesToEnglishDefaults();
    bool isLeapYear() const;
    std::string convertMonthToString() const;
    std::string convertMonthToString(int m) const;
    // d = 0 stands for this date's own weekday.
    std::string convertDayOfWeekToString(int d) const;
    // 1..12 (or beyond, for the extra entries of a loaded table), -1 when no name matches.
    int convertMonthStringToInteger(const std::string& s) const;
    // Sets Day to 1 and returns the weekday of the first (1 = Sunday).
    int figureStartDate();
    int figureDaysInMonth() const;
    int figureDaysInMonth(int m) const;
    int figureRangeInMonthsBetweenDates(int m1, int y1, int m2, int y2) const;
    // Replace a table from a ";"-separated line. A line with too few names keeps the old table
    // and returns false (the caller tells the user unless the line was blank).
    bool loadExtMonths(const std::string& line);
    bool loadExtWeekNames(const std::string& line);
};
