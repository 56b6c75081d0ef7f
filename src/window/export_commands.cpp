// The calendar window's text and HTML export: the two menu commands show their dialogs, and
// the dialogs call back here with the user's choice.

#include <array>

#include "calendar/calendar_folders.h"
#include "calendar/file_types.h"
#include "calendar/color_helpers.h"
#include "calendar/month_file.h"
#include "export/text_export.h"
#include "framework/folder_item.h"
#include "framework/system_services.h"
#include "framework/text.h"
#include "calendar/html_export_opts.h"
#include "export/html_page.h"
#include "print/export_file.h"
#include "print/export_html.h"
#include "print/export_text_range.h"
#include "window/cal_window.h"

// The shown month and year only go to the dialog; the user's choice comes back through the
// callback to exportCalAsText, which fetches the calendar's date again. Without a date no dialog
// is shown.
bool CalWindow::_FileExportAsText_Action()
{
    const CalendarClass* date = grid_.calendar().date.get();
    if (!date)
        return false;
    exportTextRange::showDialog(date->monthNames, date->month, date->year,
                                [this](int month, const std::string& yearText, int count) {
                                    exportCalAsText(month, yearText, count);
                                });
    return false;
}

// Each profile goes to the dialog as a name and a key. Only the key comes back and exportToHTML
// looks it up afresh, so no profile pointer is held in between. A missing dictionary leaves the
// list empty.
bool CalWindow::_FileExportAsHTML_Action()
{
    ExportHTML::Profiles profiles;
    if (const HTMLOptionsDictionary* dict = context_.html.HTMLOptDict.get()) {
        for (const auto& [key, profile] : dict->entries())
            profiles.emplace_back(profile->name, key);
    }
    ExportHTML::showDialog(profiles, [this](bool noClipping, const std::string& profileKey) {
        exportToHTML(noClipping, profileKey);
    });
    return false;
}

// Collects the range through source, which the writer given to saveExport draws on. A month
// outside 1 to 12 or a missing date ends it before a file is asked for. yearText serves twice: as
// a number for the range and unchanged in the proposed file name.
void CalWindow::exportCalAsText(int month, const std::string& yearText, int count)
{
    if (!grid_.calendar().date || month < 1 || month > 12)
        return;
    const CalendarClass& date = *grid_.calendar().date;
    const text_export::MonthYear first{month, text::valInt(yearText)};
    const FolderItem folder = userFolder(grid_.calendar().user).value_or(FolderItem());
    // Both lists are filled by source while the file is being written, so they are complete only
    // once saveExport has returned.
    std::vector<std::string> unreadable;
    std::vector<std::string> damaged;
    // The shown month is exported as it stands on screen, saved or not.
    const text_export::DayTextSource source = [&](int m, int y) {
        if (m == date.month && y == date.year)
            return text_export::dayTextsOfGrid(grid_);
        // A separate CalendarClass works out the month's length, because date describes the shown
        // month. Its year must be set before figureDaysInMonth, which is given only the month.
        CalendarClass length;
        length.year = y;
        const std::string name = date.convertMonthToString(m);
        text_export::MonthTexts texts =
            text_export::dayTextsOfCalendarMonth(folder, name, y, length.figureDaysInMonth(m));
        // A month with trouble is only noted here, and whatever texts came back are still
        // returned. The bare month name stands in when fileName gives none.
        if (texts.read == text_export::FileRead::Unreadable)
            unreadable.push_back(MonthFile::fileName(name, y).value_or(name));
        else if (texts.read == text_export::FileRead::Damaged)
            damaged.push_back(MonthFile::fileName(name, y).value_or(name));
        // texts.days is a member, not a whole local variable, so without std::move it would be
        // copied.
        return std::move(texts.days);
    };
    const text_export::MonthYear last = text_export::lastMonthOfRange(first, count);
    // Written as it is read, a month at a time: a range of long months is never held whole.
    const bool written = saveExport(text_export::proposedFileName(date.convertMonthToString(month), yearText,
                                                                  date.convertMonthToString(last.month), last.year),
                                    fileDialogTypes({FileTypes::pTextPlain}), [&](ByteSink& out) {
                                        text_export::exportText(first, count, date.monthNames, source, out);
                                    });
    // As a print job does: the months that are missing from what was written, named once.
    if (const std::string problems = text_export::readProblemsMessage(unreadable, damaged); written && !problems.empty())
        services().message(problems);
}

void CalWindow::exportToHTML(bool noClipping, const std::string& profileKey)
{
    if (!grid_.calendar().date)
        return;
    const CalendarClass& date = *grid_.calendar().date;
    // Stays null when there is no dictionary or it lacks the key. Otherwise it is borrowed from
    // the dictionary's entry, which must stay in place until saveExport returns.
    const HTMLExportOpts* profile = nullptr;
    if (const HTMLOptionsDictionary* profiles = context_.html.HTMLOptDict.get()) {
        if (const auto* found = profiles->find(profileKey))
            profile = found->get();
    }
    std::array<QColor, 4> flagColours;
    for (std::size_t k = 0; k < 4; ++k)
        flagColours[k] = convertUserColorStringToColor(grid_.prefs().usersColors[k]);
    // WeekDay counts from 1, so the text colour is that of the first weekday column. The
    // background is left empty unless the window has a colour of its own.
    const WindowColours window{grid_.WeekDay[1].TextColor, grid_.Horz[1].color,
                               hasBackColor ? std::optional<QColor>(backColor) : std::nullopt};
    const HTMLPageMonth month =
        htmlPageMonthOf(grid_, date.convertMonthToString(), date.month, date.year, grid_.prevNextColorHex());
    saveExport(
        htmlPageFileName(date.convertMonthToString(), date.year), fileDialogTypes({FileTypes::pTextHtml}),
        [&](ByteSink& out) {
            writeHTMLMonthPage(out, month, profile, window, flagColours, noClipping,
                               {TIBBET_VERSION_MAJOR, TIBBET_VERSION_MINOR, TIBBET_VERSION_PATCH});
        },
        [](const std::string& fileName, const std::string& why) {
            return "The page could not be saved as \"" + fileName + "\". " + why;
        });
}
