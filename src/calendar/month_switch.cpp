// Showing another month on a grid, from the current calendar's month files.

#include "calendar/calendar_folders.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/system_services.h"
#include "framework/text.h"

namespace {

// Month file names and the date arithmetic assume a year of one to four digits.
constexpr double kFirstYear = 1;
constexpr double kLastYear = 9999;

} // namespace

bool MonthGrid::changeMonth(const std::string& month, const std::string& year)
{
    std::unique_ptr<CalendarClass>& date = calendar().date;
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
    openfile(file, Header::Ignored);
    return true;
}
