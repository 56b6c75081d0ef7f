/*
 * Keeps month and weekday name tables that a translated line can replace, and does month
 * arithmetic on the inherited date. Both load methods go through loadTable(), which splits the
 * line, lets checkNames() test the required names with brokenRule(), and changes the table only
 * when no problem comes back. checkMonthNames() and checkWeekDayNames() run the same test without
 * touching a table, so names from another source meet the same rules. Month and weekday numbers
 * count from 1, the tables from 0.
 */
#include "calendar/calendar_class.h"

#include "calendar/mac_roman.h"
#include "framework/system_services.h"
#include "framework/text.h"

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The rule a single name breaks, or nothing.
std::optional<std::string> brokenRule(const std::string& n, bool monthName)
{
    // Names split from a line cannot hold a ";" any more; this catches names handed straight to
    // checkMonthNames() or checkWeekDayNames().
    if (n.find(';') != std::string::npos)
        return "cannot hold \";\"";
    if (text::hasControlByte(n))
        return "cannot hold a control character";
    // Names are shown as text and name files: bytes that are no text would show as one name
    // and be written under another.
    if (!macroman::isValidUtf8(n))
        return "must be UTF-8 text";
    // A weekday name has passed at this point; the rules below are for names that become part of a
    // file name.
    if (!monthName)
        return std::nullopt;
    if (n.empty())
        return "cannot be empty";
    if (text::trim(n).empty())
        return "cannot be blank";
    if (n == "." || n == "..")
        return "cannot be \".\" or \"..\"";
    if (n.find('/') != std::string::npos)
        return "cannot hold \"/\"";
    // Counts bytes, not characters. 230 bytes and the 22 of " 2004.tib.unreadable 1" make 252,
    // within the 255 a file name may have.
    if (n.size() > kMaxMonthNameBytes)
        return "can be at most " + std::to_string(kMaxMonthNameBytes) + " bytes long";
    return std::nullopt;
}

// Stops at the first problem and looks at no entry past `count`. With five good names and a count
// of 12, the result is index 6, "cannot be missing".
std::optional<NameProblem> checkNames(const std::vector<std::string>& names, std::size_t count, bool monthNames)
{
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i) + 1;
        if (i >= names.size())
            return NameProblem{index, 0, "cannot be missing"};
        if (auto rule = brokenRule(names[i], monthNames))
            return NameProblem{index, 0, std::move(*rule)};
        if (!monthNames)
            continue;
        // Looking back at the earlier names meets each pair once: January, February, January gives
        // index 3 and sameAs 1. The comparison is byte for byte, so "May" and "may" count as
        // different.
        for (std::size_t j = 0; j < i; ++j) {
            if (names[j] == names[i])
                return NameProblem{index, static_cast<int>(j) + 1, "must differ from every other month's name"};
        }
    }
    return std::nullopt;
}

// Which name of a refused line is wrong, and why, named by its place (the English name).
std::string refusal(const NameProblem& problem, bool monthNames)
{
    // The index has to lie within the English table, as the one from checkNames() does for 12
    // months or 7 weekdays.
    const auto name = [monthNames](int index) {
        return std::string(monthNames ? kMonths[index - 1] : kWeekDays[index - 1]);
    };
    std::string text = "The name for " + name(problem.index) + " is refused: a " +
                       (monthNames ? "month" : "weekday") + " name " + problem.rule;
    if (problem.sameAs > 0)
        text += " (" + name(problem.sameAs) + " has it too)";
    return text + ".";
}

bool loadTable(std::vector<std::string>& table, const std::string& line, std::size_t minimum, bool monthNames)
{
    // Only the ends of the line are trimmed; blanks around an inner ";" stay part of the names.
    const std::string trimmed = text::trim(line);
    std::vector<std::string> fields = text::split(trimmed, ";");
    // A line too short names its first missing name.
    if (const auto problem = checkNames(fields, minimum, monthNames)) {
        if (!trimmed.empty())
            services().message("Translation imports failed. " + refusal(*problem, monthNames));
        return false;
    }
    // All fields move in, also those past the required number, which were not checked, so a table
    // can grow beyond 12 or 7 entries.
    table = std::move(fields);
    return true;
}

} // namespace

CalendarClass::CalendarClass() { initMonthAndWeekDayNamesToEnglishDefaults(); }

// The names are added behind what the tables hold, which is nothing when the constructor calls
// this.
void CalendarClass::initMonthAndWeekDayNamesToEnglishDefaults()
{
    monthNames.insert(monthNames.end(), std::begin(kMonths), std::end(kMonths));
    weekDayNames.insert(weekDayNames.end(), std::begin(kWeekDays), std::end(kWeekDays));
}

// February's length decides, so the leap year rule stands in daysInMonthOf() alone.
bool CalendarClass::isLeapYear() const { return daysInMonthOf(year, 2) == 29; }

std::string CalendarClass::convertMonthToString() const { return convertMonthToString(month); }

std::string CalendarClass::convertMonthToString(int m) const
{
    // The limit is the table's size and not 12, so the extra entries of a loaded table can be
    // reached. Any other number gives an empty string.
    if (m < 1 || static_cast<std::size_t>(m) > monthNames.size())
        return {};
    return monthNames[static_cast<std::size_t>(m - 1)];
}

std::string CalendarClass::convertDayOfWeekToString(int d) const
{
    // 0 has to be replaced before the range test, which would reject it.
    if (d == 0)
        d = dayOfWeek();
    if (d < 1 || static_cast<std::size_t>(d) > weekDayNames.size())
        return {};
    return weekDayNames[static_cast<std::size_t>(d - 1)];
}

int CalendarClass::convertMonthStringToInteger(const std::string& s) const
{
    // Needs an exact match and returns the first, so an extra entry that repeats a month's name
    // gives that month.
    for (std::size_t i = 0; i < monthNames.size(); ++i) {
        if (monthNames[i] == s)
            return static_cast<int>(i) + 1;
    }
    return -1;
}

int CalendarClass::figureStartDate()
{
    // Has to come before dayOfWeek(), which answers for the day that is set. The change stays in
    // the object: a caller that still needs its old day must keep it.
    day = 1;
    return dayOfWeek();
}

int CalendarClass::figureDaysInMonth() const { return figureDaysInMonth(month); }

int CalendarClass::figureDaysInMonth(int m) const { return daysInMonthOf(year, m); }

int daysInMonthOf(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    // A century year is leap only when 400 divides it: February has 28 days in 1900, but 29 in
    // 2000 and 2004.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return days[m - 1];
}

int CalendarClass::figureRangeInMonthsBetweenDates(int m1, int y1, int m2, int y2) const
{
    // Counts both end months and keeps the direction: May to July 2004 gives 3, July back to May
    // gives -3, and the same month gives 1. The result is never 0.
    const int n = (y2 - y1) * 12 + (m2 - m1);
    return n >= 0 ? n + 1 : n - 1;
}

std::optional<NameProblem> checkMonthNames(const std::vector<std::string>& names)
{
    return checkNames(names, 12, true);
}

std::optional<NameProblem> checkWeekDayNames(const std::vector<std::string>& names)
{
    return checkNames(names, 7, false);
}

bool CalendarClass::loadExtMonths(const std::string& line) { return loadTable(monthNames, line, 12, true); }

bool CalendarClass::loadExtWeekNames(const std::string& line) { return loadTable(weekDayNames, line, 7, false); }
