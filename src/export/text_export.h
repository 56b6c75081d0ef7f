#pragma once
// The day texts of a range of months as one plain-text file. For every day of the range whose
// entry is not empty, in the order of the walk:
//
//   <month name> <day>, <year> LF LF <entry> LF LF <58 "-"> LF
//
// The entry keeps its own line breaks as CR and reads "&&" as "&". A forward range lists its
// months from the first on and each month's days from the 1st; a backward one lists them from
// the first month back and each month's days from the last. No header, no trailer: a range
// without entries gives an empty text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ByteSink;
class FolderItem;
class MonthGrid;

namespace text_export {

// Slot d (1 to the month's length) holds day d's entry; slot 0 is unused.
using DayTexts = std::vector<std::string>;
// The day texts of a month (1 to 12) of a year.
using DayTextSource = std::function<DayTexts(int month, int year)>;

struct MonthYear {
    int month = 1;
    int year = 1;
    bool operator==(const MonthYear&) const = default;
};

// The month |count| - 1 steps on from the first (back for a negative count); the first itself
// for a count of 0 or +-1.
MonthYear lastMonthOfRange(MonthYear first, int count);

// The whole export text, written to `out` as it is made: a month's texts are asked for once the
// months before it are written, so a range of long months is never held whole in memory. The
// walk stops early when `out` fails. monthNames[0] is January's name as the headings show it.
void exportText(MonthYear first, int count, const std::vector<std::string>& monthNames,
                const DayTextSource& source, ByteSink& out);
// The same text in memory.
std::string exportText(MonthYear first, int count, const std::vector<std::string>& monthNames,
                       const DayTextSource& source);

// The name proposed for the file: the first month's name, " ", the first year as typed, " - ",
// the last month's name, " ", its year, ".txt".
std::string proposedFileName(const std::string& firstMonthName, const std::string& firstYearText,
                             const std::string& lastMonthName, int lastYear);

// How a month's file gave its day texts: whole, not there, cut short (the days it holds), or
// not at all (it could not be read or is no month file).
enum class FileRead { Whole, Missing, Damaged, Unreadable };
struct MonthTexts {
    DayTexts days;
    FileRead read = FileRead::Missing;
};
// The day texts of a MonthFile's bytes, read as the calendar window reads a month by its name:
// the header must be a month's, but which month it names does not matter; day d's cell text is
// its d-th record. LF counts as CR, the day-number line is dropped and "&&" reads as "&". A day
// the file holds no record for gives an empty text.
MonthTexts dayTextsOfMonthFile(std::string_view bytes, int daysInMonth);
// The day texts of a month of the calendar in `folder`, from the MonthFile named by the month's
// name and the year, and how that file was read; empty texts when there is none or it cannot be
// read (a file over the size of a month file included).
MonthTexts dayTextsOfCalendarMonth(const FolderItem& folder, const std::string& monthName, int year,
                                   int daysInMonth);
// The one message after an export that names the month files it left out (`unreadable`) or
// took only in part (`damaged`); "" when there are none.
std::string readProblemsMessage(const std::vector<std::string>& unreadable, const std::vector<std::string>& damaged);
// The day texts of the month a grid shows, as its cells hold them.
DayTexts dayTextsOfGrid(const MonthGrid& grid);

} // namespace text_export
