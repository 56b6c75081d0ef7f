// Loading a MonthFile or a LegacyMonthFile onto a grid.

#include "calendar/calendar_folders.h"
#include "calendar/color_helpers.h"
#include "calendar/file_types.h"
#include "calendar/legacy_month_file.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/folder_item.h"
#include "framework/system_services.h"

namespace {

// A calendar named inside a file becomes the current one only when it is a calendar that
// exists: the name is read from outside and becomes a folder path, and a file copied from
// another calendar must not leave the current one for a calendar that is gone. While the
// protected state lasts, its marker stays the current user whatever the file says.
void takeUserFromFile(CalendarChoice& calendar, const std::string& name)
{
    if (calendar.user == kProtectedUser || !isCalendarName(name))
        return;
    const auto folder = userFolder(name);
    if (folder && folder->isFolder())
        calendar.user = name;
}

// Makes the file's month the shown one, when its header decides, and maps the shown month onto
// the grid.
void showMonth(MonthGrid& grid, int year, int month, MonthGrid::Header header)
{
    CalendarChoice& c = grid.calendar();
    if (!c.date)
        c.date = std::make_unique<CalendarClass>();
    if (header == MonthGrid::Header::Decides) {
        c.date->year = year;
        c.date->month = month;
    }
    grid.initCalendar();
}

bool isShownMonth(const MonthGrid& grid, int year, int month)
{
    const CalendarClass* date = grid.calendar().date.get();
    return date && date->year == year && date->month == month;
}

// A day past the shown month's end that holds something a save of the shown month would drop.
bool holdsSomething(const MonthFile::Day& day)
{
    if (day.flagged)
        return true;
    const auto lineBreak = day.text.find_first_of("\r\n");
    return lineBreak != std::string::npos && lineBreak + 1 < day.text.size();
}

std::string notAMonthText(const std::string& fileName)
{
    return "\"" + fileName + "\" is not a Tibbet month file.";
}

// Why a month file could not be read: too large to be one of ours, or the system's reason (that
// it is no regular file included); empty when none is known.
std::string unreadableReason(const FolderItem& file)
{
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(file.path(), ec); !ec && size > MonthFile::kMaxBytes)
        return "it is larger than the " + std::to_string(MonthFile::kMaxBytes / (1024 * 1024)) +
               " MB a month file may hold";
    return file.readProblem();
}

std::string unreadableText(const FolderItem& file)
{
    const std::string reason = unreadableReason(file);
    return "\"" + file.name() + "\" could not be read" + (reason.empty() ? "" : ": " + reason) + ".";
}

std::string damagedText(const std::string& fileName)
{
    return "\"" + fileName + "\" is damaged: it ends before the last day of its month. The days it holds are shown.";
}

} // namespace

void MonthFile::tellUnreadable(const FolderItem& file) { services().message(unreadableText(file)); }

void MonthFile::tellNotAMonth(const std::string& fileName) { services().message(notAMonthText(fileName)); }

bool MonthGrid::openfile(const FolderItem& f, Header header)
{
    Loaded loaded;
    if (fileTypeOf(f) == FileTypes::pCalendar) {
        // Decoded as it is read: a month of long entries goes straight into the cells.
        MonthFile::FileMonth read = MonthFile::readFile(f);
        if (read.readable)
            loaded = showMonthFile(f.name(), std::move(read.month), header);
        else
            loaded = {false, Origin::Unreadable, unreadableText(f)};
    } else if (const auto bytes = f.readAll(MonthFile::kMaxBytes)) {
        loaded = showBytes(f.name(), *bytes, header);
    } else {
        loaded = {false, Origin::Unreadable, unreadableText(f)};
    }
    return finishLoading(f.path(), loaded, header);
}

bool MonthGrid::openfileFromBytes(const std::string& fileName, const std::string& bytes, Header header)
{
    return finishLoading({}, showBytes(fileName, bytes, header), header);
}

bool MonthGrid::openOldFileFromBytes(const std::string& fileName, const std::string& bytes, Header header)
{
    return finishLoading({}, showLegacy(fileName, bytes, header), header);
}

bool MonthGrid::finishLoading(const std::filesystem::path& file, const Loaded& loaded, Header header)
{
    // A month looked up by its name shows at least its day numbers.
    if (!loaded.shown && header == Header::Ignored)
        initCalendar();
    noteShown(loaded.origin, file);
    shown_.heldMonth = loaded.heldMonth;
    shown_.heldYear = loaded.heldYear;
    shown_.holdsMoreDays = loaded.holdsMoreDays;
    if (loaded.shown)
        gridChanged();
    // Only now: a save while the message is up (the session ending under it) sees the file noted.
    if (loaded.problem.empty())
        told_.erase(file);
    else if (header == Header::Decides || file.empty() || told_.insert(file).second)
        services().message(loaded.problem);
    return loaded.shown;
}

MonthGrid::Loaded MonthGrid::showBytes(const std::string& fileName, const std::string& bytes, Header header)
{
    const FileTypeId type = fileTypeOfContent(fileName, bytes);
    if (type == FileTypes::pTextSave)
        return showLegacy(fileName, bytes, header);
    if (type != FileTypes::pCalendar)
        return {false, Origin::NoFile};
    return showMonthFile(fileName, MonthFile::decode(bytes), header);
}

MonthGrid::Loaded MonthGrid::showMonthFile(const std::string& fileName, std::optional<MonthFile::Month> m,
                                           Header header)
{
    if (!m)
        return {false, Origin::Unreadable, notAMonthText(fileName)};
    Loaded loaded{true, Origin::Unknown};
    if (header == Header::Decides) {
        takeUserFromFile(calendar(), m->user);
    } else if (!isShownMonth(*this, m->year, m->month)) {
        loaded.origin = Origin::Foreign;
        loaded.heldMonth = m->month;
        loaded.heldYear = m->year;
    } else {
        loaded.origin = Origin::Own;
    }
    if (m->cutShort) {
        loaded.origin = Origin::Damaged;
        loaded.problem = damagedText(fileName);
    }
    showMonth(*this, m->year, m->month, header);

    // Days are placed by day number, so a month saved under another first day of the week
    // lands in the right cells. A day the file holds no record for keeps the number that
    // initCalendar gave it.
    for (int d = 1; d <= daysInMonth; ++d) {
        const int i = startdate + d - 1;
        if (i < 1 || i > 42)
            continue;
        const auto c = static_cast<std::size_t>(i);
        const bool stored = static_cast<std::size_t>(d) <= m->days.size();
        MonthFile::Day day = stored ? std::move(m->days[static_cast<std::size_t>(d - 1)]) : MonthFile::Day{};
        if (stored)
            StaticText1[c].Text = std::move(day.text);
        hasFlag[c] = day.flagged;
        flagColor[c] = day.color;
        StaticText1[c].TextColor = day.flagged ? colorFromColorString(day.color) : QColor(0, 0, 0);
    }
    for (std::size_t d = static_cast<std::size_t>(std::max(daysInMonth, 0)); d < m->days.size(); ++d)
        loaded.holdsMoreDays = loaded.holdsMoreDays || holdsSomething(m->days[d]);
    return loaded;
}

MonthGrid::Loaded MonthGrid::showLegacy(const std::string& fileName, const std::string& bytes, Header header)
{
    const LegacyMonthFile::Month m = LegacyMonthFile::decode(bytes);
    if (m.status == LegacyMonthFile::Month::Status::Empty)
        return {false, Origin::NoFile};
    if (m.status == LegacyMonthFile::Month::Status::NotAMonth)
        return {false, Origin::Unreadable, notAMonthText(fileName)};
    Loaded loaded{true, Origin::Unknown};
    if (header == Header::Ignored) {
        loaded.origin = isShownMonth(*this, m.year, m.month) ? Origin::Own : Origin::Foreign;
        loaded.heldMonth = m.month;
        loaded.heldYear = m.year;
    }
    showMonth(*this, m.year, m.month, header);
    using Kind = LegacyMonthFile::Step::Kind;
    for (const LegacyMonthFile::Step& step : m.steps) {
        const auto c = static_cast<std::size_t>(step.cell);
        switch (step.kind) {
        case Kind::SetText:
            StaticText1[c].Text = step.text;
            break;
        case Kind::AppendText:
            StaticText1[c].Text += step.text;
            break;
        case Kind::Flag:
            // Older files flag cells, neighbouring months' cells included.
            flagCell(static_cast<int>(step.cell), step.text);
            break;
        case Kind::User:
            if (header == Header::Decides)
                takeUserFromFile(calendar(), step.text);
            break;
        }
    }
    return loaded;
}
