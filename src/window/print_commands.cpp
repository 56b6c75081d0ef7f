// Page setup and the year page, from the calendar window. A PDF printed to a file is written
// whole when the page is done, or not at all (PrintOutput).

#include <QPainter>
#include <QPrinter>

#include "calendar/calendar_folders.h"
#include "framework/print_output.h"
#include "framework/printer_setup.h"
#include "framework/system_services.h"
#include "print/print_range.h"
#include "render/year_page.h"
#include "window/cal_window.h"

// Runs the page setup dialog and prints a whole year on one page, both from the window's stored
// PrinterSetup. While hasPrinted is false, printing a year goes through page setup first;
// cancelling that dialog does not stop the job, but cancelling the print dialog does. The page
// data is gathered before output.begin, and output.end then gives the text of any failure to show.
bool CalWindow::_FilePageSetup_Action()
{
    calWindowPageSetup();
    return true;
}

void CalWindow::calWindowPageSetup()
{
    if (!p)
        readPageSetup();
    const auto printer = p->makePrinter(grid_.monthTitle());
    if (services().pageSetup(*printer)) {
        p->pageLayout = printer->pageLayout();
        // hasPrinted is set only once the setup is stored, so after a failed save the next print
        // asks for page setup again.
        if (context_.owner.savePageSetup(p->SetupString()))
            grid_.prefs().hasPrinted = true;
        else
            services().message("Unable to access file -->" + globalPrefsFile().name());
    }
    pSetupString = p->SetupString();
}

void CalWindow::printOnePageCalendar(int year)
{
    if (!grid_.calendar().date)
        return;
    if (!grid_.prefs().hasPrinted)
        calWindowPageSetup();
    // A year below 1 stands for the shown year: 0 prints that of the calendar's date, 2031 prints
    // 2031.
    const int printedYear = year >= 1 ? year : grid_.calendar().date->year;
    const auto printer = p->makePrinter(std::to_string(printedYear));
    if (!services().printDialog(*printer))
        return;
    // Measured from the printer after its dialog, which may have changed the paper; the stored
    // setup keeps its own layout.
    PrinterSetup printed;
    printed.pageLayout = printer->pageLayout();
    YearPage page;
    page.year = printedYear;
    page.monthNames = grid_.calendar().date->monthNames;
    for (std::size_t i = 0; i < 7; ++i)
        page.weekDays[i] = grid_.WeekDay[i + 1].Text;
    page.startOfWeek = grid_.prefs().userStartOfWeek;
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
