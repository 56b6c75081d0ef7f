// The month and range job: the print options dialog, a hidden print copy of the calendar
// window moved from month to month, and one page drawn per month. A PDF printed to a file is
// written whole when the job ends, or not at all (PrintOutput).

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

// The shown month as the window shows it, unsaved changes included, onto the print copy.
void takeShownMonth(MonthGrid& copy, const MonthGrid& shown)
{
    for (std::size_t i = 1; i <= 42; ++i) {
        copy.StaticText1[i].Text = shown.StaticText1[i].Text;
        copy.StaticText1[i].TextColor = shown.StaticText1[i].TextColor;
        copy.hasFlag[i] = shown.hasFlag[i];
        copy.flagColor[i] = shown.flagColor[i];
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
    jobs.printOnePageCalendar = [](int year) {
        if (CalWindow* w = existingCalWindow())
            w->printOnePageCalendar(year);
    };
    PrintWhatWindow::showDialog(this, presets, std::move(jobs));
    return true;
}

void CalWindow::printCalendar(const PrintJobChoice& choice)
{
    // While it is set, a window made is a print copy.
    bool unlinked = false;
    bool& printingNow = calWindowLinks().printingNow ? *calWindowLinks().printingNow : unlinked;
    printingNow = true;
    struct Cleared {
        bool& flag;
        ~Cleared() { flag = false; }
    } cleared{printingNow};
    const auto copy = std::make_unique<CalWindow>(true);
    copy->grid().printWorkWeek = choice.printWorkWeek;
    if (choice.printWorkWeek)
        copy->grid().clipWhichSide = choice.clipWhichSide;
    copy->grid().forceFitPage = choice.forceFitPage;
    copy->setContentSize(gridWidth(), gridHeight());
    copy->grid().initCalendar();
    copy->printDialog(*this, choice.range);
}

void CalWindow::printDialog(CalWindow& callingWindow, const std::string& range)
{
    grid_.printingNow = true;
    const PrintMonth kept{grid_.calendar().date->month, grid_.calendar().date->year};
    // Whatever happens, the job ends with its state cleared and the shown month current again,
    // set back without reading any file.
    struct EndOfJob {
        MonthGrid& copy;
        PrintMonth kept;
        ~EndOfJob()
        {
            copy.forcePrint = false;
            copy.drawOnlyWorkweek = false;
            copy.printingNow = false;
            copy.clipWhichSide.clear();
            copy.calendar().date->month = kept.month;
            copy.calendar().date->year = kept.year;
        }
    } endOfJob{grid_, kept};

    const auto months = printRangeMonths(range, kept);
    if (!months) {
        services().message(kPrintError);
        return;
    }
    if (!grid_.prefs().hasPrinted)
        callingWindow.calWindowPageSetup();
    const auto printer = callingWindow.p->makePrinter(callingWindow.monthTitle());
    if (!services().printDialog(*printer)) {
        grid_.calibrateCalWindow();
        return;
    }
    PrinterSetup page;
    page.pageLayout = printer->pageLayout();
    const MonthPagePlacement placement = placeMonthOnPage(
        QSize(page.Width(), page.Height()), QSize(callingWindow.gridWidth(), callingWindow.gridHeight()),
        grid_.forceFitPage);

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
            if (!grid_.changeMonth(std::to_string(m.month), std::to_string(m.year))) {
                failed = true;
                break;
            }
            if (m == kept)
                takeShownMonth(grid_, callingWindow.grid());
            layOutMonthPage(grid_, placement, grid_.printWorkWeek, grid_.clipWhichSide);
            drawCalForPrinter(g, placement.origin.x(), placement.origin.y(), placement.origin.x(),
                              placement.origin.y(), callingWindow);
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

