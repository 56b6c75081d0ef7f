#pragma once
// The MonthFile: one month of one calendar as one UTF-8 text.
//
//   user A year A month A startdate A daysInMonth A B
//   then for every day: text B flag B colour B
//
// where A is Chr(174) ("\xC2\xAE") and B is Chr(1). Day texts keep their line breaks and
// doubled ampersands; only B separates the day fields, so an A inside a day text is harmless.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/folder_item.h"

namespace MonthFile {

// A larger file is taken as one that cannot be read, and no month that large is written.
inline constexpr std::size_t kMaxBytes = kMaxFileBytes;

struct Day {
    std::string text;    // the whole DayCell text: day number, line break, entry
    bool flagged = false;
    std::string color;   // ColorString of the flag, "" when none

    bool operator==(const Day&) const = default;
};

struct Month {
    std::string user;
    int year = 0;
    int month = 0;
    int startdate = 0;   // CellIndex of day 1 when it was saved; readers recompute it
    int daysInMonth = 0; // as saved; readers recompute it
    std::vector<Day> days; // day 1 first

    bool operator==(const Month&) const = default;
};

// The file's bytes: one record per entry of month.days. Chr(1) and NUL inside a text or
// colour are dropped, so no text can break the record structure.
std::string encode(const Month& month);

// The month the bytes hold, or nothing when they are not a Tibbet month: the header must hold
// five fields, a month 1 to 12 and a year 1 to 9999. `days` holds every record present, a last
// record cut short by the end of the file included; NUL bytes are dropped from the fields.
std::optional<Month> decode(std::string_view bytes);

// MonthName + " " + Year + ".tib", or nothing when that is not a plain file name.
std::optional<std::string> fileName(const std::string& monthName, int year);

// The messages for a file chosen or handed in that cannot be shown as a month.
void tellUnreadable(const std::string& fileName);
void tellNotAMonth(const std::string& fileName);

} // namespace MonthFile
