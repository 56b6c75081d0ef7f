// The month and range job: the print options dialog, and one page drawn per month from a grid
// of the job's own, laid out for the page and moved from month to month, so that the window and
// the shown month stay as they are. A PDF printed to a file is written whole when the job ends,
// or not at all (PrintOutput).

#include <QPainter>
#include <QPointer>
#include <QPrinter>

#include "calendar/calendar_folders.h"
#include "framework/deferred_messages.h"
#include "framework/print_output.h"
#include "framework/printer_setup.h"
#include "framework/system_services.h"
#include "print/print_range.h"
#include "print/print_what_window.h"
#include "render/month_page.h"
#include "window/cal_window.h"

namespace {

// The shown month as the window shows it, unsaved changes included, onto the job's grid.
void takeShownMonth(MonthGrid& page, const MonthGrid& shown)
{
    for (std::size_t i = 1; i <= 42; ++i) {
        page.StaticText1[i].Text = shown.StaticText1[i].Text;
        page.StaticText1[i].TextColor = shown.StaticText1[i].TextColor;
        page.hasFlag[i] = shown.hasFlag[i];
        page.flagColor[i] = shown.flagColor[i];
    }
}

} // namespace

bool CalWindow::_FilePrint_Action()
{
    if (!grid_.calendar().date)
        return true;
    PrintWhatWindow::Presets presets{grid_.calendar().date->monthNames, grid_.calendar().date->year,
                                     grid_.printWorkWeek, grid_.forceFitPage};
    PrintWhatWindow::Jobs jobs;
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

void CalWindow::printCalendar(const PrintJobChoice& choice)
{
    // The job's grid shows the window's calendar, month, names and preferences at the window's
    // size; it is never saved and never drawn on screen.
    MonthGrid page;
    page.calendar().user = grid_.calendar().user;
    if (const CalendarClass* date = grid_.calendar().date.get())
        page.calendar().date = std::make_unique<CalendarClass>(*date);
    page.prefs() = grid_.prefs();
    page.printingNow = true;
    page.printWorkWeek = choice.printWorkWeek;
    if (choice.printWorkWeek)
        page.clipWhichSide = choice.clipWhichSide;
    page.forceFitPage = choice.forceFitPage;
    page.setGridSize(gridWidth(), gridHeight());
    page.initCalendar();
    printDialog(page, choice.range);
}

void CalWindow::printDialog(MonthGrid& page, const std::string& range)
{
    if (!page.calendar().date)
        return;
    const PrintMonth kept{page.calendar().date->month, page.calendar().date->year};
    const auto months = printRangeMonths(range, kept);
    if (!months) {
        services().message(kPrintError);
        return;
    }
    if (!grid_.prefs().hasPrinted)
        calWindowPageSetup();
    const auto printer = p->makePrinter(grid_.monthTitle());
    if (!services().printDialog(*printer))
        return;
    PrinterSetup printed;
    printed.pageLayout = printer->pageLayout();
    const MonthPagePlacement placement = placeMonthOnPage(QSize(printed.Width(), printed.Height()),
                                                          QSize(gridWidth(), gridHeight()), page.forceFitPage);

    PrintOutput output(*printer);
    QPainter g;
    bool failed = !output.begin(g);
    std::string notWritten;
    {
        // A month file that cannot be read prints as an empty month; the user hears of it
        // once, after the job.
        DeferredMessages heldBack;
        for (std::size_t i = 0; !failed && i < months->size(); ++i) {
            const PrintMonth m = (*months)[i];
            if (!page.changeMonth(m.month, m.year)) {
                failed = true;
                break;
            }
            if (m == kept)
                takeShownMonth(page, grid_);
            layOutMonthPage(page, placement, page.printWorkWeek, page.clipWhichSide);
            drawCalForPrinter(g, placement.origin.x(), placement.origin.y(), placement.origin.x(),
                              placement.origin.y(), page);
            if (i + 1 < months->size() && !output.newPage())
                failed = true;
        }
        if (failed)
            output.abort(g);
        else
            notWritten = output.end(g);
    }
    if (failed)
        services().message(kPrintError);
    else if (!notWritten.empty())
        services().message(notWritten);
}
