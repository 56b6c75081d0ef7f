#pragma once
// The LegacyMonthFile: the older, line-based month document, read only.
//
// Line 1 is the year, line 2 the month; every later line writes a cell counted from CellIndex
// 1, flags a cell ("+", a colour line, a cell line) or names the calendar ("-", a name line).
// Reading it yields the steps to replay on a freshly mapped month, in file order.

#include <string>
#include <string_view>
#include <vector>

namespace LegacyMonthFile {

struct Step {
    enum class Kind {
        SetText,    // cell's Text = text
        AppendText, // cell's Text += text
        Flag,       // flag the cell with the ColorString in text
        User,       // the file names the calendar in text
    };
    Kind kind;
    int cell = 0; // CellIndex 1..42; 0 for User
    std::string text;

    bool operator==(const Step&) const = default;
};

struct Month {
    enum class Status { Ok, Empty, NotAMonth };
    Status status = Status::Empty;
    int year = 0;
    int month = 0;
    std::vector<Step> steps;
};

// Lines end at CR, LF or CR LF. Text that is not valid UTF-8 is read as Mac Roman. Writes and
// flags that fall outside CellIndex 1..42 are left out, Chr(1) and NUL are dropped from every
// line, and a "+" or "-" group cut short by the end of the file ends the reading. A year outside
// 1..9999 or a month outside 1..12 gives NotAMonth and no steps.
Month decode(std::string_view bytes);

// "red", "green", "blue" and "yellow" as ColorStrings; any other line is already one.
std::string colorOfLine(const std::string& line);

} // namespace LegacyMonthFile
