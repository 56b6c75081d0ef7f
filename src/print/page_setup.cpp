/*
 * Runs the system's page setup on a printer made from the setup, copies the layout back only when
 * the user confirms, then stores it as text; cancelling and a failed store both return false.
 */
#include "print/page_setup.h"

#include <QPrinter>

#include "calendar/calendar_folders.h"
#include "framework/printer_setup.h"
#include "framework/system_services.h"

bool askPageSetup(PrinterSetup& setup, const std::string& title,
                  const std::function<bool(const std::string& setupString, std::string& error)>& store)
{
    const auto printer = setup.makePrinter(title);
    if (!services().pageSetup(*printer))
        return false;
    setup.pageLayout = printer->pageLayout();
    std::string why;
    if (store(setup.SetupString(), why))
        return true;
    services().message("Unable to access file -->" + globalPrefsFile().name() + (why.empty() ? "" : ": " + why));
    return false;
}
