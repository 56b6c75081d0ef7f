#include "export/text_export.h"

#include <cstdlib>

#include "calendar/calendar_class.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/folder_item.h"
#include "framework/text.h"

namespace text_export {

namespace {

// Between the parts of an entry; line breaks inside an entry stay CR.
constexpr char kLineEnd = '\n';
const std::string kRule(58, '-');

int monthLength(int month, int year)
{
    CalendarClass c;
    c.year = year;
    return c.figureDaysInMonth(month);
}

MonthYear step(MonthYear m, int direction)
{
    m.month += direction;
    if (m.month > 12) {
        m.month = 1;
        ++m.year;
    } else if (m.month < 1) {
        m.month = 12;
        --m.year;
    }
    return m;
}

std::string nameOf(const std::vector<std::string>& monthNames, int month)
{
    return month >= 1 && static_cast<std::size_t>(month) <= monthNames.size()
               ? monthNames[static_cast<std::size_t>(month - 1)]
               : std::string();
}

// A cell text as an entry: LF read as CR, the day-number line dropped, "&&" read as "&".
std::string entryOfCellText(std::string cell)
{
    for (char& c : cell) {
        if (c == '\n')
            c = '\r';
    }
    const auto cr = cell.find('\r');
    return cr == std::string::npos ? std::string() : MonthGrid::unEscapeAmpersands(cell.substr(cr + 1));
}

} // namespace

MonthYear lastMonthOfRange(MonthYear first, int count)
{
    const int direction = count < 0 ? -1 : 1;
    for (int k = 1; k < std::abs(count); ++k)
        first = step(first, direction);
    return first;
}

std::string exportText(MonthYear first, int count, const std::vector<std::string>& monthNames,
                       const DayTextSource& source)
{
    std::string out;
    const int direction = count < 0 ? -1 : 1;
    MonthYear cursor = first;
    for (int k = 0; k < std::abs(count); ++k, cursor = step(cursor, direction)) {
        const DayTexts days = source(cursor.month, cursor.year);
        const int length = monthLength(cursor.month, cursor.year);
        const std::string heading = nameOf(monthNames, cursor.month) + " ";
        const std::string year = ", " + std::to_string(cursor.year);
        for (int i = 0; i < length; ++i) {
            const int d = direction > 0 ? i + 1 : length - i;
            if (static_cast<std::size_t>(d) >= days.size() || days[static_cast<std::size_t>(d)].empty())
                continue;
            out += heading + std::to_string(d) + year;
            out += kLineEnd;
            out += kLineEnd;
            out += days[static_cast<std::size_t>(d)];
            out += kLineEnd;
            out += kLineEnd;
            out += kRule;
            out += kLineEnd;
        }
    }
    return out;
}

std::string proposedFileName(const std::string& firstMonthName, const std::string& firstYearText,
                             const std::string& lastMonthName, int lastYear)
{
    return safeFileName(firstMonthName + " " + firstYearText + " - " + lastMonthName + " " +
                        std::to_string(lastYear) + ".txt");
}

DayTexts dayTextsOfMonthFile(std::string_view bytes, int daysInMonth)
{
    DayTexts days(static_cast<std::size_t>(std::max(daysInMonth, 0)) + 1);
    const std::vector<std::string> fields = text::split(bytes, std::string_view(&text::kChr1, 1));
    for (int d = 1; d <= daysInMonth; ++d) {
        const std::size_t field = 1 + 3 * static_cast<std::size_t>(d - 1); // from 0
        if (field < fields.size())
            days[static_cast<std::size_t>(d)] = entryOfCellText(fields[field]);
    }
    return days;
}

DayTexts dayTextsOfCalendarMonth(const FolderItem& folder, const std::string& monthName, int year,
                                 int daysInMonth)
{
    const auto name = MonthFile::fileName(monthName, year);
    if (!name || folder.isNull())
        return DayTexts(static_cast<std::size_t>(std::max(daysInMonth, 0)) + 1);
    return dayTextsOfMonthFile(folder.child(*name).readAll().value_or(std::string()), daysInMonth);
}

DayTexts dayTextsOfGrid(const MonthGrid& grid)
{
    DayTexts days(static_cast<std::size_t>(std::max(grid.daysInMonth, 0)) + 1);
    for (int d = 1; d <= grid.daysInMonth; ++d)
        days[static_cast<std::size_t>(d)] = MonthGrid::unEscapeAmpersands(grid.getDateText(d));
    return days;
}

} // namespace text_export
