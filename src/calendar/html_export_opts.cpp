#include "calendar/html_export_opts.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "calendar/color_helpers.h"
#include "framework/folder_item.h"
#include "framework/system_services.h"
#include "framework/text.h"

namespace {
const std::string kSep(1, text::kChr5);
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A line of an LF-only file holds at least this many separators (field 16 may be missing).
constexpr std::size_t kLeastSeparators = 15;

// The line has no escape: a Chr(5) would shift every later field and a CR LF would end the
// profile early. Chr(5) is dropped; a CR LF pair is the one line break CR, and an LF that would
// still follow a CR (CR LF LF, or CR Chr(5) LF once the Chr(5) is gone) becomes a CR of its
// own, so every line break is kept and no CR LF is left.
void appendField(std::string& out, std::string_view field)
{
    char previous = 0;
    for (const char c : field) {
        if (c == text::kChr5)
            continue;
        const bool afterCR = !out.empty() && out.back() == text::kCR;
        if (c == '\n' && afterCR) {
            if (previous != text::kCR)
                out += text::kCR;
        } else {
            out += c;
        }
        previous = c;
    }
    out += text::kChr5;
}

// An LF-only file: no CR LF anywhere, at least one LF, and every line a profile line.
bool endsLinesWithLF(std::string_view text)
{
    if (text.find("\r\n") != std::string_view::npos || text.find('\n') == std::string_view::npos)
        return false;
    for (const std::string& line : text::split(text, "\n")) {
        if (!line.empty() && static_cast<std::size_t>(std::count(line.begin(), line.end(), text::kChr5))
                                 < kLeastSeparators)
            return false;
    }
    return true;
}

// The lines of a file with CR-only line ends (no LF anywhere). A CR is also the line break of a
// head text, which comes before the fifteenth separator, so a CR ends a line only where a whole
// profile line stands before it, or none (a blank line).
std::vector<std::string> crOnlyLines(std::string_view text)
{
    std::vector<std::string> lines(1);
    std::size_t separators = 0;
    for (const char c : text) {
        if (c == text::kCR && (lines.back().empty() || separators >= kLeastSeparators)) {
            lines.emplace_back();
            separators = 0;
            continue;
        }
        separators += c == text::kChr5 ? 1 : 0;
        lines.back() += c;
    }
    return lines;
}

std::vector<std::string> fileLines(std::string_view text)
{
    if (text.find('\n') == std::string_view::npos)
        return crOnlyLines(text);
    return text::split(text, endsLinesWithLF(text) ? "\n" : "\r\n");
}
} // namespace

std::string HTMLExportOpts::toSaveString() const
{
    std::string out;
    const auto add = [&out](const std::string& field) { appendField(out, field); };
    add(name);
    add(pageTitle);
    add(headTag);
    add(convertColorToHex(pageColor));
    add(convertColorToHex(calendarBackgroundColor));
    add(convertColorToHex(calendarLineColor));
    add(calendarLineWidth);
    add(convertColorToHex(calendarTitleColor));
    add(convertColorToHex(calendarFontColor));
    add(convertColorToHex(flag1Color));
    add(convertColorToHex(flag2Color));
    add(convertColorToHex(flag3Color));
    add(convertColorToHex(flag4Color));
    add(convertColorToHex(calendarWeekDayHeaderColor));
    add(dayHighlight ? "true" : "false");
    add(convertColorToHex(dayHighlightColor));
    return out;
}

HTMLExportOpts HTMLExportOpts::fromLine(const std::string& line)
{
    HTMLExportOpts o;
    const auto field = [&line](int k) { return text::nthField(line, kSep, k); };
    o.name = field(1);
    o.pageTitle = field(2);
    o.headTag = field(3);
    o.pageColor = convertHexToColor(field(4));
    o.calendarBackgroundColor = convertHexToColor(field(5));
    o.calendarLineColor = convertHexToColor(field(6));
    o.calendarLineWidth = field(7);
    o.calendarTitleColor = convertHexToColor(field(8));
    o.calendarFontColor = convertHexToColor(field(9));
    o.flag1Color = convertHexToColor(field(10));
    o.flag2Color = convertHexToColor(field(11));
    o.flag3Color = convertHexToColor(field(12));
    o.flag4Color = convertHexToColor(field(13));
    o.calendarWeekDayHeaderColor = convertHexToColor(field(14));
    o.dayHighlight = field(15) == "true";
    if (const std::string h = field(16); !h.empty())
        o.dayHighlightColor = convertHexToColor(h);
    return o;
}

void parseHTMLOptions(const std::string& text, HTMLOptionsDictionary& dict)
{
    std::string_view body = text;
    if (body.starts_with(kByteOrderMark))
        body.remove_prefix(kByteOrderMark.size());
    int n = -1;
    for (const std::string& line : fileLines(body)) {
        if (line.empty())
            continue;
        // Keys are new by construction; a file of many short lines must not cost a search each.
        dict.append(std::to_string(++n), std::make_shared<HTMLExportOpts>(HTMLExportOpts::fromLine(line)));
    }
}

std::string htmlOptionsFileText(const HTMLOptionsDictionary& dict)
{
    std::string out;
    for (const auto& [key, opts] : dict.entries())
        out += opts->toSaveString() + "\r\n";
    // The file has no byte-order mark; one that a first name begins with would be taken for it.
    std::size_t skip = 0;
    while (std::string_view(out).substr(skip).starts_with(kByteOrderMark))
        skip += kByteOrderMark.size();
    return out.substr(skip);
}

HTMLOptionsSave saveHTMLOptions(const HTMLOptionsDictionary& dict, const FolderItem* file)
{
    const std::string bytes = htmlOptionsFileText(dict);
    if (bytes.size() > kHTMLOptionsMaxBytes) {
        services().message("The HTML profiles were not saved: together they would make HTML_Options.txt larger "
                           "than 1 MB, so it keeps the profiles it had. Your changes last until Tibbet quits; to "
                           "keep them, shorten a head text or remove a profile, then close the HTML Options "
                           "window again.");
        return HTMLOptionsSave::TooLarge;
    }
    if (!file) {
        services().message("Problem saving HTML preferences. Error  1");
        services().message("Problem saving HTML preferences.  Error 2");
        return HTMLOptionsSave::Failed;
    }
    if (std::string why; !file->writeAll(bytes, &why)) {
        services().message("Problem saving HTML preferences.  Error 2: " + why);
        return HTMLOptionsSave::Failed;
    }
    return HTMLOptionsSave::Written;
}
