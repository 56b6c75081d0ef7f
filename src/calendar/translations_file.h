#pragma once
// The TranslationsFile "Translations.txt": the seven weekday names from Sunday and the twelve
// month names from January, each followed by ";", the two lines joined by one CR and nothing
// after the last ";":
//   Sunday;Monday;...;Saturday;<CR>January;...;December;
// Files written by hand may join the lines with LF or CR LF instead; both read the same.

#include <string>
#include <string_view>
#include <vector>

class CalendarClass;

namespace TranslationsFile {

inline constexpr const char* kFileName = "Translations.txt";

struct Lines {
    std::string weekDays;
    std::string months;
};

// Line 1 is the text before the first line end (CR, LF or CR LF); line 2 runs from there to
// the next line end or the end of the file.
Lines decode(std::string_view bytes);
// The first seven weekday names and the first twelve month names (missing ones are empty).
std::string encode(const std::vector<std::string>& weekDays, const std::vector<std::string>& months);
// Hands the file's two lines to date's loaders; a line they refuse leaves that table as it was.
// False when a line that is not blank was refused.
[[nodiscard]] bool load(std::string_view bytes, CalendarClass& date);

} // namespace TranslationsFile
