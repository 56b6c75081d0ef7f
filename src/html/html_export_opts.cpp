/*
 * Converts HTML export profiles between structs and the text of their options file. A profile is
 * one line of sixteen positional fields, with colours passed through the hex helpers; the file is
 * a series of such lines ended by CR LF. The writing and reading halves share nothing but the
 * field order, so they have to change together.
 */
#include "html/html_export_opts.h"

#include "calendar/color_helpers.h"
#include "framework/folder_item.h"
#include "framework/system_services.h"
#include "framework/text.h"

namespace {
const std::string kSep(1, text::kChr5);
}

std::string HTMLExportOpts::toSaveString() const
{
    std::string out;
    // The line has no escape: a Chr(5) would shift every later field and a CR LF would end the
    // profile early, so the first is dropped and the second kept as the CR line break it holds.
    const auto add = [&out](const std::string& field) {
        // Chr(5) is removed first because taking it out can join a CR and a LF into a new CR LF,
        // which the outer replacement then still catches.
        out += text::replaceAll(text::replaceAll(field, kSep, ""), "\r\n", "\r");
        out += text::kChr5;
    };
    // The order of these calls is the file format: name becomes field 1 and dayHighlightColor
    // field 16, the numbers fromLine reads. A new field belongs at the end, or the lines already
    // saved would be read shifted.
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
    // Only the exact text "true" turns the highlight on; a missing field reads as off.
    o.dayHighlight = field(15) == "true";
    // A line that ends before field 16 leaves the highlight colour at its default.
    if (const std::string h = field(16); !h.empty())
        o.dayHighlightColor = convertHexToColor(h);
    return o;
}

void parseHTMLOptions(const std::string& text, HTMLOptionsDictionary& dict)
{
    int n = -1;
    for (const std::string& line : text::split(text, "\r\n")) {
        if (line.empty())
            continue;
        // n rises only for lines that hold a profile, so an empty line between two profiles leaves
        // no gap and they get "0" and "1". Entries already in the dictionary are not cleared
        // first.
        dict.setValue(std::to_string(++n), std::make_shared<HTMLExportOpts>(HTMLExportOpts::fromLine(line)));
    }
}

std::string htmlOptionsFileText(const HTMLOptionsDictionary& dict)
{
    std::string out;
    // Keys are not written, so profiles are numbered anew from "0" in this order when the file is
    // read again.
    for (const auto& [key, opts] : dict.entries())
        out += opts->toSaveString() + "\r\n";
    return out;
}

void saveHTMLOptions(const HTMLOptionsDictionary& dict, const FolderItem* file)
{
    if (!file)
        services().message("Problem saving HTML preferences. Error  1");
    if (!file || !file->writeAll(htmlOptionsFileText(dict)))
        services().message("Problem saving HTML preferences.  Error 2");
}
