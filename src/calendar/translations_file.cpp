/*
 * Splits translation text into two lines of names, hands them to a calendar's loaders, and builds
 * the same layout from lists of names. load goes through decode, where each lineAt call also
 * reports where the next line starts. Text after the second line is ignored.
 */
#include "calendar/translations_file.h"

#include "calendar/calendar_class.h"
#include "framework/text.h"

namespace TranslationsFile {

namespace {

// The line that starts at `from`, and where the next one starts (npos after the last).
std::string_view lineAt(std::string_view bytes, std::size_t from, std::size_t& next)
{
    next = std::string_view::npos;
    if (from >= bytes.size())
        return {};
    const std::size_t end = bytes.find_first_of("\r\n", from);
    if (end == std::string_view::npos)
        return bytes.substr(from);
    // CR LF counts as one line end: for a one-letter line followed by CR LF, end is 1 and next
    // becomes 3.
    next = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    return bytes.substr(from, end - from);
}

void appendNames(std::string& out, const std::vector<std::string>& names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i < names.size())
            out += names[i];
        // Written even for a missing name, so that later names keep their place.
        out += ';';
    }
}

} // namespace

Lines decode(std::string_view bytes)
{
    std::size_t second = 0;
    Lines lines;
    lines.weekDays = std::string(lineAt(bytes, 0, second));
    std::size_t after = 0;
    if (second != std::string_view::npos)
        lines.months = std::string(lineAt(bytes, second, after));
    return lines;
}

std::string encode(const std::vector<std::string>& weekDays, const std::vector<std::string>& months)
{
    std::string out;
    appendNames(out, weekDays, 7);
    out += text::kCR;
    appendNames(out, months, 12);
    return out;
}

bool load(std::string_view bytes, CalendarClass& date)
{
    const Lines lines = decode(bytes);
    // The loader runs first even on a blank line; its refusal is then not counted.
    const bool weekDaysTaken = date.loadExtWeekNames(lines.weekDays) || text::trim(lines.weekDays).empty();
    const bool monthsTaken = date.loadExtMonths(lines.months) || text::trim(lines.months).empty();
    return weekDaysTaken && monthsTaken;
}

} // namespace TranslationsFile
