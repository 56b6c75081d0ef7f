/*
 * Turns the day texts of consecutive months into one plain text, and gathers those texts from
 * month files or from a grid. The export walks the range month by month, asks the source for a
 * month's texts and hands every entry that is not empty to the sink between a heading and a rule.
 * Both origins give the same shape, day d in slot d, so the walk need not know where its texts
 * come from. Reading a month file also tells how well it went, which the message at the end of an
 * export is built on.
 */
#include "export/text_export.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "calendar/calendar_class.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/folder_item.h"

namespace text_export {

namespace {

// Between the parts of an entry; line breaks inside an entry stay CR.
constexpr char kLineEnd = '\n';
// What follows an entry: an empty line and a rule of 58 hyphens.
const std::string kEntryEnd = std::string(2, kLineEnd) + std::string(58, '-') + kLineEnd;

int monthLength(int month, int year)
{
    // The year goes in through the object's field, as figureDaysInMonth takes only the month.
    CalendarClass c;
    c.year = year;
    return c.figureDaysInMonth(month);
}

// Direction is 1 or -1: month 12 of 2009 steps on to month 1 of 2010, and that steps back to month
// 12 of 2009. The carry handles a single year's edge only.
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

// A cell text as an entry: LF read as CR, the day-number line dropped, "&&" read as "&". Made in
// the cell text's own memory, so a long entry is not copied on its way to the file.
std::string entryOfCellText(std::string cell)
{
    // The replacement keeps the size, so this end stays valid through the loop.
    char* const end = cell.data() + cell.size();
    for (char* lf = cell.data(); (lf = static_cast<char*>(std::memchr(lf, '\n', static_cast<std::size_t>(end - lf))));)
        *lf++ = '\r';
    // With the breaks unified, the first CR ends the day-number line: "5", LF, "Lunch", LF, "Walk"
    // leaves "Lunch", CR, "Walk". A text without a break has no entry.
    const auto cr = cell.find('\r');
    if (cr == std::string::npos)
        return {};
    cell.erase(0, cr + 1);
    return MonthGrid::unEscapeAmpersands(std::move(cell));
}

} // namespace

MonthYear lastMonthOfRange(MonthYear first, int count)
{
    const int direction = count < 0 ? -1 : 1;
    // Starts at 1 because the first month counts itself: month 11 of 2009 with a count of 3 takes
    // two steps, to month 1 of 2010.
    for (int k = 1; k < std::abs(count); ++k)
        first = step(first, direction);
    return first;
}

void exportText(MonthYear first, int count, const std::vector<std::string>& monthNames,
                const DayTextSource& source, ByteSink& out)
{
    const int direction = count < 0 ? -1 : 1;
    MonthYear cursor = first;
    // The sink is asked once a month, so after a failure the rest of that month's days are still
    // appended.
    for (int k = 0; k < std::abs(count) && !out.failed(); ++k, cursor = step(cursor, direction)) {
        const DayTexts days = source(cursor.month, cursor.year);
        const int length = monthLength(cursor.month, cursor.year);
        const std::string heading = nameOf(monthNames, cursor.month) + " ";
        const std::string year = ", " + std::to_string(cursor.year) + kLineEnd + kLineEnd;
        for (int i = 0; i < length; ++i) {
            // Backward in a month of 31 days, i = 0 gives day 31 and i = 30 gives day 1.
            const int d = direction > 0 ? i + 1 : length - i;
            // A source may return fewer slots than the month has days; a missing slot counts as an
            // empty entry.
            if (static_cast<std::size_t>(d) >= days.size() || days[static_cast<std::size_t>(d)].empty())
                continue;
            out.append(heading + std::to_string(d) + year);
            out.append(days[static_cast<std::size_t>(d)]);
            out.append(kEntryEnd);
        }
    }
}

std::string exportText(MonthYear first, int count, const std::vector<std::string>& monthNames,
                       const DayTextSource& source)
{
    StringSink out;
    exportText(first, count, monthNames, source, out);
    return out.take();
}

std::string proposedFileName(const std::string& firstMonthName, const std::string& firstYearText,
                             const std::string& lastMonthName, int lastYear)
{
    // The year is text as typed, so it may hold a "/", which safeFileName turns into "-".
    return safeFileName(firstMonthName + " " + firstYearText + " - " + lastMonthName + " " +
                        std::to_string(lastYear) + ".txt");
}

namespace {

MonthTexts textsOfMonth(std::optional<MonthFile::Month> month, int daysInMonth)
{
    // One slot more than the days, as slot 0 is unused; a negative length leaves slot 0 alone.
    // Unreadable stands unless a month was decoded.
    MonthTexts texts{DayTexts(static_cast<std::size_t>(std::max(daysInMonth, 0)) + 1), FileRead::Unreadable};
    if (!month)
        return texts;
    texts.read = month->cutShort ? FileRead::Damaged : FileRead::Whole;
    // Records past the month's length are dropped: 31 records for 28 days fill slots 1 to 28.
    const std::size_t days = std::min(month->days.size(), texts.days.size() - 1);
    for (std::size_t d = 1; d <= days; ++d)
        texts.days[d] = entryOfCellText(std::move(month->days[d - 1].text));
    return texts;
}

std::string quotedList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list;
}

} // namespace

MonthTexts dayTextsOfMonthFile(std::string_view bytes, int daysInMonth)
{
    return textsOfMonth(MonthFile::decode(bytes), daysInMonth);
}

MonthTexts dayTextsOfCalendarMonth(const FolderItem& folder, const std::string& monthName, int year,
                                   int daysInMonth)
{
    const auto name = MonthFile::fileName(monthName, year);
    // A name that cannot be made and a null folder both become a null item, reported below as
    // Missing.
    const FolderItem file = name && !folder.isNull() ? folder.child(*name) : FolderItem();
    if (file.isNull() || !file.exists())
        return {DayTexts(static_cast<std::size_t>(std::max(daysInMonth, 0)) + 1), FileRead::Missing};
    return textsOfMonth(MonthFile::readFile(file).month, daysInMonth);
}

std::string readProblemsMessage(const std::vector<std::string>& unreadable, const std::vector<std::string>& damaged)
{
    std::string message;
    if (!unreadable.empty())
        message += "These month files could not be read, so their months are not in the exported text: " +
                   quotedList(unreadable) + ".";
    if (!damaged.empty())
        message += std::string(message.empty() ? "" : " ") +
                   "These month files are damaged, so only the days they still hold are in the exported text: " +
                   quotedList(damaged) + ".";
    return message;
}

DayTexts dayTextsOfGrid(const MonthGrid& grid)
{
    DayTexts days(static_cast<std::size_t>(std::max(grid.daysInMonth, 0)) + 1);
    // Unlike a file's cell text, the grid's day text loses no first line here.
    for (int d = 1; d <= grid.daysInMonth; ++d)
        days[static_cast<std::size_t>(d)] = MonthGrid::unEscapeAmpersands(grid.getDateText(d));
    return days;
}

} // namespace text_export
