/*
 * Exports calendar months to a text file or an HTML page, starting from the month grid on screen.
 * Both jobs do nothing when the grid has no date, and both give saveExport a writer that runs once
 * the user has chosen a file. The text job covers a range, taking the shown month from the grid
 * and the others from the user's folder, and reports months it could not read properly after
 * writing. The HTML job covers the shown month and gathers its colours before the save dialog
 * opens.
 */
#include "print/export_jobs.h"

#include <array>

#include "calendar/calendar_folders.h"
#include "calendar/color_helpers.h"
#include "calendar/file_types.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "export/html_page.h"
#include "export/text_export.h"
#include "framework/folder_item.h"
#include "framework/system_services.h"
#include "framework/text.h"
#include "print/export_file.h"

void exportMonthsAsText(const MonthGrid& shown, int month, const std::string& yearText, int count)
{
    // A month outside 1 to 12 also ends the job here, before a dialog appears.
    if (!shown.calendar().date || month < 1 || month > 12)
        return;
    const CalendarClass& date = *shown.calendar().date;
    // valInt reads the leading number, so "1999 x" gives 1999 and a text without one gives year 0.
    // The proposed file name gets yearText as it was passed.
    const text_export::MonthYear first{month, text::valInt(yearText)};
    const FolderItem folder = userFolder(shown.calendar().user).value_or(FolderItem());
    std::vector<std::string> unreadable;
    std::vector<std::string> damaged;
    // The shown month is exported as it stands on screen, saved or not.
    const text_export::DayTextSource source = [&](int m, int y) {
        if (m == date.month && y == date.year)
            return text_export::dayTextsOfGrid(shown);
        // A separate CalendarClass carries the year for the month length, which leaves the shown
        // calendar's date untouched.
        CalendarClass length;
        length.year = y;
        const std::string name = date.convertMonthToString(m);
        text_export::MonthTexts texts =
            text_export::dayTextsOfCalendarMonth(folder, name, y, length.figureDaysInMonth(m));
        // A month with a read problem is only noted here; whatever days came back are still
        // exported. Where MonthFile gives no file name, the month name stands in for it.
        if (texts.read == text_export::FileRead::Unreadable)
            unreadable.push_back(MonthFile::fileName(name, y).value_or(name));
        else if (texts.read == text_export::FileRead::Damaged)
            damaged.push_back(MonthFile::fileName(name, y).value_or(name));
        // Without std::move the days would be copied, because a member of a local object is not
        // moved by itself on return.
        return std::move(texts.days);
    };
    // Serves only the proposed file name; the export itself works from first and count.
    const text_export::MonthYear last = text_export::lastMonthOfRange(first, count);
    // Written as it is read, a month at a time: a range of long months is never held whole.
    const bool written = saveExport(text_export::proposedFileName(date.convertMonthToString(month), yearText,
                                                                  date.convertMonthToString(last.month), last.year),
                                    fileDialogTypes({FileTypes::pTextPlain}), [&](ByteSink& out) {
                                        // Runs inside saveExport, so the locals captured by
                                        // reference are still alive. The lists of problem months
                                        // fill during this call, which is why their message is put
                                        // together only after saveExport returns; it is shown only
                                        // if the file was written.
                                        text_export::exportText(first, count, date.monthNames, source, out);
                                    });
    // As a print job does: the months that are missing from what was written, named once.
    if (const std::string problems = text_export::readProblemsMessage(unreadable, damaged); written && !problems.empty())
        services().message(problems);
}

void exportMonthAsHTML(const MonthGrid& shown, const HTMLOptionsDictionary* profiles,
                       std::optional<QColor> windowBackground, bool noClipping, const std::string& profileKey)
{
    if (!shown.calendar().date)
        return;
    const CalendarClass& date = *shown.calendar().date;
    // Stays null when there is no dictionary or it does not hold the key. Otherwise it points into
    // the dictionary's own object, which must stay in place until the page is written.
    const HTMLExportOpts* profile = nullptr;
    if (profiles) {
        if (const auto* found = profiles->find(profileKey))
            profile = found->get();
    }
    std::array<QColor, 4> flagColours;
    // Each of the first four user colours is converted to the flag colour at the same index.
    for (std::size_t k = 0; k < 4; ++k)
        flagColours[k] = convertUserColorStringToColor(shown.prefs().usersColors[k]);
    const WindowColours window{shown.WeekDay[1].TextColor, shown.Horz[1].color, windowBackground};
    const HTMLPageMonth month =
        htmlPageMonthOf(shown, date.convertMonthToString(), date.month, date.year, shown.prevNextColorHex());
    // An export that fails has told the user why.
    (void)saveExport(
        htmlPageFileName(date.convertMonthToString(), date.year), fileDialogTypes({FileTypes::pTextHtml}),
        [&](ByteSink& out) {
            // The window colours go along even when a profile was found, so writeHTMLMonthPage
            // receives both sources.
            writeHTMLMonthPage(out, month, profile, window, flagColours, noClipping,
                               {TIBBET_VERSION_MAJOR, TIBBET_VERSION_MINOR, TIBBET_VERSION_PATCH});
        },
        [](const std::string& fileName, const std::string& why) {
            // Takes the place of saveExport's general message, with the file's name and the reason
            // it was given.
            return "The page could not be saved as \"" + fileName + "\". " + why;
        });
}
