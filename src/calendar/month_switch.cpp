// Showing another month on a grid, from the current calendar's month files.

#include <cmath>

#include "calendar/calendar_class.h"
#include "calendar/calendar_folders.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/system_services.h"
#include "framework/text.h"

int typedMonthOrYear(std::string_view typed)
{
    const double value = text::val(typed);
    return value == std::floor(value) ? text::toInt32(value) : 0;
}

bool MonthGrid::changeMonth(int month, int year)
{
    std::unique_ptr<CalendarClass>& date = calendar().date;
    if (month < 1 || month > 12 || !isCalendarYear(year)) {
        services().beep();
        return false;
    }
    if (!date)
        date = std::make_unique<CalendarClass>();
    date->year = year;
    date->month = month;

    clearAllFlags();
    clearAllColors();
    deflagAllDates();
    clearCal();
    initCalendar();
    // The MonthFile, else a LegacyMonthFile under the same name without the extension.
    const auto name = MonthFile::fileName(date->convertMonthToString(), date->year);
    if (!name || (!openIfFileExists(*name) && !openIfFileExists(name->substr(0, name->size() - 4))))
        noteShown(Origin::NoFile, {}); // nothing reads the file of a month that has none

    changeDateColor(dateColorString());
    changePrevNextDateColor(prevNextColorHex());
    calibrateCalWindow();
    if (!printingNow)
        gridChanged();
    return true;
}

bool MonthGrid::openIfFileExists(const std::string& name)
{
    const auto folder = userFolder(calendar().user);
    if (!folder || !isSinglePathComponent(name))
        return false;
    const FolderItem file = folder->child(name);
    if (!file.exists())
        return false;
    clearCal();
    // The file gives only its days: its header cannot move the window to another calendar or
    // month. A file that cannot be loaded (the user is told why) leaves the blank month with
    // its day numbers rather than empty cells.
    (void)openfile(file, Header::Ignored);
    return true;
}
