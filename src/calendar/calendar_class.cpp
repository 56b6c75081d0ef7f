#include "calendar/calendar_class.h"

#include <algorithm>

#include "framework/system_services.h"
#include "framework/text.h"

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Month names become file names, so a table that would name a file outside the calendar's
// folder, or two months alike, is refused.
bool usableAsFileNames(const std::vector<std::string>& names)
{
    for (std::size_t i = 0; i < 12; ++i) {
        const std::string& n = names[i];
        if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos)
            return false;
        if (std::any_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (names[j] == n)
                return false;
        }
    }
    return true;
}

bool loadTable(std::vector<std::string>& table, const std::string& line, std::size_t minimum, bool fileNames)
{
    const std::string trimmed = text::trim(line);
    std::vector<std::string> fields = text::split(trimmed, ";");
    if (fields.size() < minimum || (fileNames && !usableAsFileNames(fields))) {
        if (!trimmed.empty())
            services().message("Translation imports failed.");
        return false;
    }
    table = std::move(fields);
    return true;
}

} // namespace

CalendarClass::CalendarClass() { initMonthAndWeekDayNamesToEnglishDefaults(); }

void CalendarClass::initMonthAndWeekDayNamesToEnglishDefaults()
{
    monthNames.insert(monthNames.end(), std::begin(kMonths), std::end(kMonths));
    weekDayNames.insert(weekDayNames.end(), std::begin(kWeekDays), std::end(kWeekDays));
}

bool CalendarClass::isLeapYear() const
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::string CalendarClass::convertMonthToString() const { return convertMonthToString(month); }

std::string CalendarClass::convertMonthToString(int m) const
{
    if (m < 1 || static_cast<std::size_t>(m) > monthNames.size())
        return {};
    return monthNames[static_cast<std::size_t>(m - 1)];
}

std::string CalendarClass::convertDayOfWeekToString(int d) const
{
    if (d == 0)
        d = dayOfWeek();
    if (d < 1 || static_cast<std::size_t>(d) > weekDayNames.size())
        return {};
    return weekDayNames[static_cast<std::size_t>(d - 1)];
}

int CalendarClass::convertMonthStringToInteger(const std::string& s) const
{
    for (std::size_t i = 0; i < monthNames.size(); ++i) {
        if (monthNames[i] == s)
            return static_cast<int>(i) + 1;
    }
    return -1;
}

int CalendarClass::figureStartDate()
{
    day = 1;
    return dayOfWeek();
}

int CalendarClass::figureDaysInMonth() const { return figureDaysInMonth(month); }

int CalendarClass::figureDaysInMonth(int m) const
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    if (m == 2 && isLeapYear())
        return 29;
    return days[m - 1];
}

int CalendarClass::figureRangeInMonthsBetweenDates(int m1, int y1, int m2, int y2) const
{
    const int n = (y2 - y1) * 12 + (m2 - m1);
    return n >= 0 ? n + 1 : n - 1;
}

bool CalendarClass::loadExtMonths(const std::string& line) { return loadTable(monthNames, line, 12, true); }

bool CalendarClass::loadExtWeekNames(const std::string& line) { return loadTable(weekDayNames, line, 7, false); }
