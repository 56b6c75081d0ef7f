// Showing another month in a calendar window, from the current calendar's month files.

#include "app/app.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/system_services.h"
#include "framework/text.h"

namespace {

// Month file names and the date arithmetic assume a year of one to four digits.
constexpr double kFirstYear = 1;
constexpr double kLastYear = 9999;

} // namespace

bool App::changeMonth(const std::string& month, const std::string& year, MonthGrid& win)
{
    const double m = text::val(month);
    const double y = text::val(year);
    if (!(m >= 1 && m <= 12) || !(y >= kFirstYear && y <= kLastYear)) {
        services().beep();
        return false;
    }
    if (!date)
        date = std::make_unique<CalendarClass>();
    date->year = text::toInt32(y);
    date->month = text::toInt32(m);

    win.clearAllFlags();
    win.clearAllColors();
    win.deflagAllDates();
    win.clearCal();
    win.initCalendar();
    // The MonthFile, else a LegacyMonthFile under the same name without the extension.
    if (const auto name = MonthFile::fileName(date->convertMonthToString(), date->year);
        name && !openIfFileExists(*name, win))
        openIfFileExists(name->substr(0, name->size() - 4), win);

    win.changeDateColor(MonthGrid::dateColorString());
    win.changePrevNextDateColor(MonthGrid::prevNextColorHex());
    win.calibrateCalWindow();
    if (!win.printingNow)
        win.gridChanged();
    return true;
}

bool App::openIfFileExists(const std::string& name, MonthGrid& win)
{
    const auto folder = userFolder(user);
    if (!folder || !isSinglePathComponent(name))
        return false;
    const FolderItem file = folder->child(name);
    if (!file.exists())
        return false;
    win.clearCal();
    // The file gives only its days: its header cannot move the window to another calendar or
    // month. A file that cannot be loaded (the user is told why) leaves the blank month with
    // its day numbers rather than empty cells.
    if (!win.openfile(file, MonthGrid::Header::Ignored))
        win.initCalendar();
    return true;
}
