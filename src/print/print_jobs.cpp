/*
 * Prints months, one to a page, or a year on one page, on a printer made from the page setup. Both
 * jobs show the page setup dialog first if the preferences say nothing has been printed, then the
 * print dialog, and measure the page from the layout the printer holds afterwards. One grid is
 * moved from month to month, and takes the window's cells when it reaches the shown month.
 * Painting runs between PrintOutput's begin and its end or abort.
 */
#include "print/print_jobs.h"

#include <QPainter>
#include <QPrinter>

#include "calendar/month_grid.h"
#include "framework/deferred_messages.h"
#include "framework/print_output.h"
#include "framework/printer_setup.h"
#include "framework/system_services.h"
#include "print/print_range.h"
#include "print/print_what_window.h"
#include "render/year_page.h"

namespace {

// The shown month as the window shows it, unsaved changes included, onto the job's grid.
void takeShownMonth(MonthGrid& page, const MonthGrid& shown)
{
    // Cells are counted from 1 to 42, six weeks of seven days. They are matched by index alone, so
    // `page` must already be on the shown month.
    for (std::size_t i = 1; i <= 42; ++i) {
        page.StaticText1[i].Text = shown.StaticText1[i].Text;
        page.StaticText1[i].TextColor = shown.StaticText1[i].TextColor;
        page.hasFlag[i] = shown.hasFlag[i];
        page.flagColor[i] = shown.flagColor[i];
    }
}

// The page printer: one page per month of the range, each laid out on `page` in turn.
void printPages(const PrintSource& source, MonthGrid& page, const PrintJobChoice& choice)
{
    if (!page.calendar().date)
        return;
    // Noted before the loop, because changeMonth moves the page's own date. It is also the whole
    // range when choice.range is empty.
    const PrintMonth kept{page.calendar().date->month, page.calendar().date->year};
    const auto months = printRangeMonths(choice.range, kept);
    if (!months) {
        services().message(kPrintError);
        return;
    }
    if (!source.shown.prefs().hasPrinted)
        source.pageSetupDialog();
    const auto printer = source.setup.makePrinter(source.shown.monthTitle());
    if (!services().printDialog(*printer))
        return;
    // The print dialog can change paper and margins, so the page is measured from the printer's
    // layout; source.setup keeps its own.
    PrinterSetup printed;
    printed.pageLayout = printer->pageLayout();
    const MonthPagePlacement placement =
        placeMonthOnPage(QSize(printed.Width(), printed.Height()), source.windowSize, choice.forceFitPage);

    PrintOutput output(*printer);
    QPainter g;
    // When begin fails the loop is skipped and the job goes straight to abort.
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
            // The copy has to follow changeMonth, which would otherwise replace the unsaved texts,
            // and precede the layout and drawing that use them.
            if (m == kept)
                takeShownMonth(page, source.shown);
            layOutMonthPage(page, placement, choice.printWorkWeek, choice.clipWhichSide);
            drawMonthPage(g, page, source.style, page.monthTitle(), placement.origin, placement.origin);
            // A new page is asked for only between months: three months need two, so no blank page
            // follows the last.
            if (i + 1 < months->size() && !output.newPage())
                failed = true;
        }
        // The job is ended while messages are still held back; its own outcome is told after the
        // block.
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

} // namespace

void printMonths(const PrintSource& source, const PrintJobChoice& choice)
{
    // The job's grid shows the window's calendar, month, names and preferences at the window's
    // size; it is never saved and never drawn on screen.
    MonthGrid page;
    takeShownCalendar(page, source.shown);
    page.setGridSize(source.windowSize.width(), source.windowSize.height());
    page.initCalendar();
    printPages(source, page, choice);
}

void takeShownCalendar(MonthGrid& job, const MonthGrid& shown)
{
    job.calendar().user = shown.calendar().user;
    // The date object itself is copied, so moving `job` to another month leaves the window's date
    // alone.
    if (const CalendarClass* date = shown.calendar().date.get())
        job.calendar().date = std::make_unique<CalendarClass>(*date);
    job.prefs() = shown.prefs();
    job.printingNow = true;
}

void printYearPage(const PrintSource& source, int year)
{
    const MonthGrid& shown = source.shown;
    if (!shown.calendar().date)
        return;
    if (!shown.prefs().hasPrinted)
        source.pageSetupDialog();
    // A year below 1, such as the 0 an empty field converts to, selects the shown year.
    const int printedYear = year >= 1 ? year : shown.calendar().date->year;
    const auto printer = source.setup.makePrinter(std::to_string(printedYear));
    if (!services().printDialog(*printer))
        return;
    PrinterSetup printed;
    printed.pageLayout = printer->pageLayout();
    YearPage page;
    page.year = printedYear;
    page.monthNames = shown.calendar().date->monthNames;
    // WeekDay counts from 1 and weekDays from 0, so header 1 goes to slot 0 and header 7 to slot
    // 6.
    for (std::size_t i = 0; i < 7; ++i)
        page.weekDays[i] = shown.WeekDay[i + 1].Text;
    page.startOfWeek = shown.prefs().userStartOfWeek;
    page.printable = QSize(printed.Width(), printed.Height());
    page.pageWidth = printed.PageWidth();
    PrintOutput output(*printer);
    QPainter g;
    if (!output.begin(g)) {
        services().message(kPrintError);
        return;
    }
    drawOnePageCalendar(g, page);
    if (const std::string notWritten = output.end(g); !notWritten.empty())
        services().message(notWritten);
}
