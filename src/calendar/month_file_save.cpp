// Writing the shown month of a grid to its MonthFile.

#include "calendar/calendar_folders.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/folder_item.h"
#include "framework/system_services.h"

namespace {

std::string shownMonthTitle(const MonthGrid& grid)
{
    const CalendarClass* date = grid.calendar().date.get();
    if (!date)
        return "The month";
    return date->convertMonthToString() + " " + std::to_string(date->year);
}

bool refuse(const MonthGrid& grid, const std::string& reason)
{
    services().message(shownMonthTitle(grid) + " could not be saved. " + reason);
    return false;
}

// A month file that could not be read when its month was shown is moved aside, never written
// over, so the next save cannot destroy what may still be recovered from it. False when it
// could not be moved.
bool keepUnreadable(const FolderItem& file)
{
    for (int n = 1; n < 100; ++n) {
        const std::string suffix = n == 1 ? ".unreadable" : ".unreadable " + std::to_string(n);
        const FolderItem aside = file.parent().child(file.name() + suffix);
        if (aside.exists())
            continue;
        if (!file.renameTo(aside))
            return false;
        services().message("The file that could not be read was kept as \"" + aside.name() + "\".");
        return true;
    }
    return false;
}

// Writes the grid's month to `file`. With `onlyWhenChanged`, a file that already holds exactly
// those bytes is left as it is: stepping through months then writes nothing to the disk.
bool writeMonth(MonthGrid& grid, const FolderItem& file, bool onlyWhenChanged = false)
{
    if (grid.takeUnreadable(file.path()) && file.exists() && !keepUnreadable(file)) {
        // Still not to be written over at the next attempt.
        grid.markUnreadable(file.path());
        return refuse(grid, "\"" + file.pathString() + "\" could not be read and could not be moved aside, so it is "
                      "not written over.");
    }
    // The program never writes a month file it would refuse to read.
    const MonthFile::Encoded encoded = grid.encodeShownMonth();
    if (encoded.size() > MonthFile::kMaxBytes)
        return refuse(grid, "Its entries hold more than the " + std::to_string(MonthFile::kMaxBytes / (1024 * 1024)) +
                      " MB a month file may hold.");
    if (onlyWhenChanged && file.holds(encoded.pieces))
        return true;
    std::string error;
    if (file.writeAll(encoded.pieces, &error))
        return true;
    return refuse(grid, "\"" + file.pathString() + "\": " + error);
}

} // namespace

MonthFile::Encoded MonthGrid::encodeShownMonth() const
{
    const CalendarChoice& a = calendar();
    std::vector<MonthFile::DayFields> days;
    days.reserve(static_cast<std::size_t>(std::max(0, daysInMonth)));
    for (int i = startdate; i < startdate + daysInMonth; ++i) {
        if (i < 1 || i > 42)
            continue;
        const auto c = static_cast<std::size_t>(i);
        days.push_back({StaticText1[c].Text, hasFlag[c], flagColor[c]});
    }
    return MonthFile::encode(a.user, a.date ? a.date->year : 0, a.date ? a.date->month : 0, startdate, daysInMonth,
                             days);
}

std::string MonthGrid::convertToSavedFormat() const { return encodeShownMonth().joined(); }

FolderItem MonthGrid::shownMonthFile() const
{
    const CalendarChoice& a = calendar();
    if (!a.date)
        return {};
    const auto folder = userFolder(a.user);
    const auto name = MonthFile::fileName(a.date->convertMonthToString(), a.date->year);
    if (!folder || !name)
        return {};
    return folder->child(*name);
}

bool MonthGrid::save(FolderItem* f)
{
    if (printingNow)
        return true;
    if (f && !f->isNull())
        return writeMonth(*this, *f);
    if (ensureCalendarFolder)
        ensureCalendarFolder();
    const FolderItem file = shownMonthFile();
    if (file.isNull())
        return refuse(*this, "The calendar or the month name cannot name a file.");
    if (f)
        *f = file;
    return writeMonth(*this, file);
}

bool MonthGrid::autosave()
{
    if (printingNow)
        return true;
    const FolderItem file = shownMonthFile();
    if (file.isNull())
        return refuse(*this, "The calendar or the month name cannot name a file.");
    return writeMonth(*this, file, true);
}
