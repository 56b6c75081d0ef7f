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
#include <span>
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
    // The file ends before the last day of its month (by its year and month, whatever day
    // count it stores), or inside a record: what it holds is in `days`, and the rest of the
    // month is lost from it.
    bool cutShort = false;

    bool operator==(const Month&) const = default;
};

// One day as the encoder reads it, its text and colour where they already are.
struct DayFields {
    std::string_view text;
    bool flagged = false;
    std::string_view color;
};

// A month's file as the pieces to write one after the other. They point into `header` and into
// the texts the month was encoded from, so a month of long entries is written from its cells
// without being copied first; those texts must outlive the pieces.
struct Encoded {
    std::string header;
    std::vector<std::string_view> pieces;

    std::size_t size() const;
    std::string joined() const;
};

// The file's bytes: one record per day. Chr(1) and NUL inside a text or colour are dropped, so
// no text can break the record structure.
Encoded encode(std::string_view user, int year, int month, int startdate, int daysInMonth,
               std::span<const DayFields> days);
std::string encode(const Month& month);

// The month the bytes hold, or nothing when they are not a Tibbet month: the header must hold
// five fields, a month 1 to 12 and a year 1 to 9999. `days` holds every record present, a last
// record cut short by the end of the file included; NUL bytes are dropped from the fields.
// `cutShort` tells a file that holds fewer whole records than its month has days, or bytes
// after its last whole record.
std::optional<Month> decode(std::string_view bytes);

// decode() given the bytes a piece at a time, as they are read: a month of long entries goes
// from its file into its day texts without first being held whole.
class Decoder {
public:
    void feed(std::string_view bytes);
    std::optional<Month> finish();

private:
    enum class Part { Text, Flag, Color };
    // Keeps the start of a field that goes on in the next piece.
    void keep(std::string_view run);
    // Ends the field with its last run.
    void endField(std::string_view last);

    std::string header_;
    std::optional<Month> month_; // from the end of the header on
    bool failed_ = false;
    Part part_ = Part::Text;
    std::size_t fieldBytes_ = 0; // of the field being read, NULs included
    // The start of the field being read, from earlier pieces. It keeps its room from field to
    // field, so each field is then made once at its length.
    std::string kept_;
};

// A month file decoded as it is read, so a month of long entries is never held whole.
struct FileMonth {
    bool readable = false;      // false when the file cannot be read or holds more than kMaxBytes
    std::optional<Month> month; // decode() of its bytes, when readable
};
FileMonth readFile(const FolderItem& file);

// MonthName + " " + Year + ".tib", or nothing when that is not a plain file name.
std::optional<std::string> fileName(const std::string& monthName, int year);

// The messages for a file chosen or handed in that cannot be shown as a month; the first says
// why, when the system or the file's size gives a reason.
void tellUnreadable(const FolderItem& file);
void tellNotAMonth(const std::string& fileName);

} // namespace MonthFile
