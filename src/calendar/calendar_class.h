#pragma once
// A date that carries the month and weekday name tables in use and the month arithmetic.

#include <optional>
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
    // Replace a table from a ";"-separated line. A line with too few names, or whose names
    // break the rules below, keeps the old table and returns false; the user is told unless
    // the line was blank.
    bool loadExtMonths(const std::string& line);
    bool loadExtWeekNames(const std::string& line);
};

// The days month m (1 to 12) of year y has; 0 for any other m.
int daysInMonthOf(int y, int m);

// Month names name the month files ("<name> <year>.tib", and "<name> <year>.tib.unreadable <n>"
// for a file moved aside), so each must be one usable file name component that fits 255 bytes
// with that suffix, and no two months may share one. ";" separates the names in the
// TranslationsFile, so no name can hold it.
inline constexpr std::size_t kMaxMonthNameBytes = 230;

struct NameProblem {
    int index = 0;     // the failing name: month 1..12 or weekday 1..7
    int sameAs = 0;    // for a repeated month name, the earlier month that has it
    std::string rule;  // what the name breaks, completing "a month name ..." / "a weekday name ..."
};

// The first problem among the first twelve names (fewer than twelve: the first missing one).
std::optional<NameProblem> checkMonthNames(const std::vector<std::string>& names);
// Weekday names may be empty or repeat; they only must be UTF-8 text without ";" or a control
// character. Month names must be that too, and not blank.
std::optional<NameProblem> checkWeekDayNames(const std::vector<std::string>& names);
