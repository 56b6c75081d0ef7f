// The calendar window's print, page setup and export commands: each shows its dialog or runs its
// job (print/), handing it the shown month, the window's size and page style and the page setup.

#include <QPointer>

#include "calendar/html_export_opts.h"
#include "framework/printer_setup.h"
#include "print/export_html.h"
#include "print/export_jobs.h"
#include "print/export_text_range.h"
#include "print/page_setup.h"
#include "print/picture_export.h"
#include "print/print_jobs.h"
#include "print/print_what_window.h"
#include "render/month_page.h"
#include "window/cal_window.h"

// style.window only points at grid_, so a style must not outlive the window it came from. Printing
// and the picture export both take their look from here.
MonthPageStyle CalWindow::monthPageStyle() const
{
    MonthPageStyle style;
    style.window = &grid_;
    style.backgroundHasPicture = backgroundHasPicture;
    style.picture = pic;
    style.hasBackColor = hasBackColor;
    style.backColor = backColor;
    return style;
}

// Built afresh for each job, so it takes the window's size and style as the job starts, not as
// they were when the dialog opened. readPageSetup has to come first when p is unset, because *p is
// dereferenced below. The callback holds this, so the source may be used only while the window
// exists.
PrintSource CalWindow::printSource()
{
    if (!p)
        readPageSetup();
    return PrintSource{grid_, QSize(gridWidth(), gridHeight()), monthPageStyle(), *p, [this] { calWindowPageSetup(); }};
}

bool CalWindow::_FilePrint_Action()
{
    if (!grid_.calendar().date)
        return true;
    PrintWhatWindow::Presets presets{grid_.calendar().date->monthNames, grid_.calendar().date->year,
                                     printPresets_.printWorkWeek, printPresets_.forceFitPage};
    PrintWhatWindow::Jobs jobs;
    // A QPointer becomes null when its window is destroyed, so a choice that arrives after that
    // does nothing. Each callback keeps its own copy.
    QPointer<CalWindow> callingWindow(this);
    jobs.printCalendar = [callingWindow](const PrintJobChoice& choice) {
        if (callingWindow)
            callingWindow->printCalendar(choice);
    };
    jobs.printOnePageCalendar = [callingWindow](int year) {
        if (callingWindow)
            callingWindow->printOnePageCalendar(year);
    };
    PrintWhatWindow::showDialog(this, presets, std::move(jobs));
    return true;
}

void CalWindow::printCalendar(const PrintJobChoice& choice) { printMonths(printSource(), choice); }

void CalWindow::printOnePageCalendar(int year) { printYearPage(printSource(), year); }

bool CalWindow::_FilePageSetup_Action()
{
    calWindowPageSetup();
    return true;
}

// askPageSetup is given store as its way to save: it passes the setup text to the owner and brings
// an error text back through error. hasPrinted is set only when askPageSetup returns true.
void CalWindow::calWindowPageSetup()
{
    if (!p)
        readPageSetup();
    const auto store = [this](const std::string& setup, std::string& error) {
        return context_.owner.savePageSetup(setup, &error);
    };
    if (askPageSetup(*p, grid_.monthTitle(), store))
        grid_.prefs().hasPrinted = true;
}

bool CalWindow::_FileExportAsPict_Action()
{
    exportMonthPicture(grid_, QSize(gridWidth(), gridHeight()), monthPageStyle());
    return true;
}

bool CalWindow::_FileExportAsText_Action()
{
    const CalendarClass* date = grid_.calendar().date.get();
    if (!date)
        return false;
    // The callback holds this rather than date, so the grid is read as it stands once the user has
    // chosen.
    exportTextRange::showDialog(date->monthNames, date->month, date->year,
                                [this](int month, const std::string& yearText, int count) {
                                    exportMonthsAsText(grid_, month, yearText, count);
                                });
    return false;
}

bool CalWindow::_FileExportAsHTML_Action()
{
    ExportHTML::Profiles profiles;
    if (const HTMLOptionsDictionary* dict = context_.html.HTMLOptDict.get()) {
        for (const auto& [key, profile] : dict->entries())
            profiles.emplace_back(profile->name, key);
    }
    ExportHTML::showDialog(profiles, [this](bool noClipping, const std::string& profileKey) {
        // The dictionary is fetched again here instead of being kept from the loop above; when
        // there is none, a null pointer is passed on.
        exportMonthAsHTML(grid_, context_.html.HTMLOptDict.get(),
                          hasBackColor ? std::optional<QColor>(backColor) : std::nullopt, noClipping, profileKey);
    });
    return false;
}
