// Writing the shown month of a grid to its MonthFile, and what a save may do to the file the
// month was read from.

#include <string_view>

#include <sys/stat.h>

#include <QHashFunctions>

#include "calendar/calendar_folders.h"
#include "calendar/kept_beside.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/folder_item.h"
#include "framework/system_services.h"

namespace {

std::string shownMonthTitle(const MonthGrid& grid)
{
    std::string title = grid.monthTitle();
    return title.empty() ? "The month" : title;
}

bool refuse(const MonthGrid& grid, const std::string& reason)
{
    services().message(shownMonthTitle(grid) + " could not be saved. " + reason);
    return false;
}

// Moves `file` to `aside` and tells the user where it went, in `said` with the new name last;
// false when it could not be moved, with the system's reason in `error`.
bool moveAside(const FolderItem& file, const FolderItem& aside, const std::string& said, std::string& error)
{
    if (!moveBeside(file, aside, &error))
        return false;
    services().message(said + "\"" + aside.name() + "\".");
    return true;
}

void combine(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

// Qt's hash given a seed reads a month of long entries several times faster than std::hash
// (with AES instructions where the processor has them). The fingerprint never leaves the
// process, so any fixed seed will do.
std::size_t hashOf(std::string_view s) { return qHashBits(s.data(), s.size(), 0x5eed); }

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

std::size_t MonthGrid::daysFingerprint() const
{
    const CalendarChoice& a = calendar();
    std::size_t h = hashOf(a.user);
    combine(h, static_cast<std::size_t>(a.date ? a.date->year : 0));
    combine(h, static_cast<std::size_t>(a.date ? a.date->month : 0));
    combine(h, static_cast<std::size_t>(daysInMonth));
    // By day number: a new first day of the week moves the cells, not the days.
    for (int d = 1; d <= daysInMonth; ++d) {
        const int i = startdate + d - 1;
        if (i < 1 || i > 42)
            continue;
        const auto c = static_cast<std::size_t>(i);
        combine(h, hashOf(StaticText1[c].Text));
        combine(h, hasFlag[c] ? 1 : 2);
        combine(h, hashOf(flagColor[c]));
    }
    return h;
}

void MonthGrid::noteShown(Origin origin, const std::filesystem::path& file)
{
    shown_ = Shown{};
    shown_.origin = origin;
    shown_.file = file;
    shown_.days = daysFingerprint();
    // Only a month shown as its own file is compared with that file when it is left.
    if (origin == Origin::Own)
        shown_.stamp = fileStamp(file);
}

std::string MonthGrid::fileStamp(const std::filesystem::path& file)
{
    // One stat for both; like std::filesystem::file_size, a file that is not a regular one has
    // no stamp.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

bool MonthGrid::unchangedSinceShown() const
{
    return shown_.origin != Origin::Unknown && shown_.days == daysFingerprint();
}

bool MonthGrid::keepBeside(const FolderItem& file)
{
    if (file.path() != shown_.file || !file.exists())
        return true;
    bool kept = true;
    std::string why;
    switch (shown_.origin) {
    case Origin::Unreadable:
    case Origin::Damaged: {
        const FolderItem aside = unreadableNameBeside(file);
        kept = moveAside(file, aside,
                         shown_.origin == Origin::Damaged ? "The damaged file was kept as "
                                                          : "The file that could not be read was kept as ",
                         why);
        break;
    }
    case Origin::Foreign: {
        if (!shown_.holdsMoreDays)
            return true;
        // Months by number: the names are what just changed. The copy stays a month file.
        const auto monthOf = [](int month, int year) {
            return "month " + std::to_string(month) + " of " + std::to_string(year);
        };
        const std::string held = monthOf(shown_.heldMonth, shown_.heldYear);
        std::string stem = file.name();
        if (stem.ends_with(".tib"))
            stem.resize(stem.size() - 4);
        // Cut to fit where a long month name leaves no room, the part that says what it holds whole.
        const FolderItem aside = freeNameBeside(file, [&stem, &held](int n) {
            return nameThatFits(stem, " (" + held + ")" + (n == 1 ? "" : " " + std::to_string(n)) + ".tib");
        });
        const CalendarClass* date = calendar().date.get();
        kept = moveAside(file, aside,
                         "\"" + file.name() + "\" held " + held + ", with days that " +
                             (date ? monthOf(date->month, date->year) : "the shown month") +
                             " does not have. So that they are not lost, it was kept as ",
                         why);
        break;
    }
    default:
        return true;
    }
    if (!kept)
        return refuse(*this, "\"" + file.pathString() + "\" could not be moved aside, so it is not written over: " +
                                 why + ".");
    // Once moved, the file is no longer in the way of this month's saves.
    shown_.file.clear();
    return true;
}

bool MonthGrid::writeShownMonth(const FolderItem& file, bool onLeaving)
{
    // A month left as it was shown keeps nothing that its file (or the lack of one) does not,
    // unless its own file changed or went since (then it is written as shown).
    if (onLeaving && unchangedSinceShown() &&
        (shown_.origin != Origin::Own || (file.path() == shown_.file && fileStamp(file.path()) == shown_.stamp)))
        return true;
    // The program never writes a month file it would refuse to read.
    const MonthFile::Encoded encoded = encodeShownMonth();
    if (encoded.size() > MonthFile::kMaxBytes)
        return refuse(*this, "Its entries hold more than the " + std::to_string(MonthFile::kMaxBytes / (1024 * 1024)) +
                                 " MB a month file may hold.");
    // Stepping through months then writes nothing to the disk.
    if (onLeaving && file.holds(encoded.pieces))
        return true;
    if (!keepBeside(file))
        return false;
    std::string error;
    if (!file.writeAll(encoded.pieces, &error))
        return refuse(*this, "\"" + file.pathString() + "\": " + error);
    told_.erase(file.path()); // what it holds now is whole
    if (file.path() == shownMonthFile().path())
        noteShown(Origin::Own, file.path());
    return true;
}

bool MonthGrid::save(FolderItem* f)
{
    if (printingNow)
        return true;
    if (f && !f->isNull())
        return writeShownMonth(*f, false);
    if (ensureCalendarFolder)
        ensureCalendarFolder();
    const FolderItem file = shownMonthFile();
    if (file.isNull())
        return refuse(*this, "The calendar or the month name cannot name a file.");
    if (f)
        *f = file;
    return writeShownMonth(file, false);
}

bool MonthGrid::autosave(MissingFolder folder)
{
    if (printingNow)
        return true;
    if (folder == MissingFolder::IsMade && ensureCalendarFolder)
        ensureCalendarFolder();
    const FolderItem file = shownMonthFile();
    if (file.isNull())
        return refuse(*this, "The calendar or the month name cannot name a file.");
    return writeShownMonth(file, true);
}
