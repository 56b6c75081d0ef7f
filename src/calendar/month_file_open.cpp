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

std::optional<std::string> readFile(const FolderItem& f)
{
    auto bytes = f.readAll(MonthFile::kMaxBytes);
    if (!bytes)
        MonthFile::tellUnreadable(f.name());
    return bytes;
}

} // namespace

void MonthFile::tellUnreadable(const std::string& fileName)
{
    services().message("\"" + fileName + "\" could not be read.");
}

void MonthFile::tellNotAMonth(const std::string& fileName)
{
    services().message("\"" + fileName + "\" is not a Tibbet month file.");
}

bool MonthGrid::openfile(const FolderItem& f, Header header)
{
    bool loaded = false;
    if (fileTypeOf(f) == "Calendar") {
        // Decoded as it is read: a month of long entries goes straight into the cells.
        MonthFile::Decoder decoder;
        if (f.readInPieces([&decoder](std::string_view piece) { return decoder.feed(piece), true; }, MonthFile::kMaxBytes))
            loaded = openMonth(f.name(), decoder.finish(), header);
        else
            MonthFile::tellUnreadable(f.name());
    } else {
        const auto bytes = readFile(f);
        loaded = bytes && openfileFromBytes(f.name(), *bytes, header);
    }
    unreadableFile_ = loaded ? std::filesystem::path() : f.path();
    return loaded;
}

bool MonthGrid::openfileFromBytes(const std::string& fileName, const std::string& bytes, Header header)
{
    const std::string type = fileTypeOfContent(fileName, bytes);
    if (type == "text/Save")
        return openOldFileFromBytes(fileName, bytes, header);
    if (type != "Calendar")
        return false;
    return openMonth(fileName, MonthFile::decode(bytes), header);
}

bool MonthGrid::openMonth(const std::string& fileName, std::optional<MonthFile::Month> m, Header header)
{
    if (!m) {
        MonthFile::tellNotAMonth(fileName);
        return false;
    }
    if (header == Header::Decides)
        takeUserFromFile(calendar(), m->user);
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
    gridChanged();
    return true;
}

bool MonthGrid::takeUnreadable(const std::filesystem::path& p)
{
    if (unreadableFile_.empty() || unreadableFile_ != p)
        return false;
    unreadableFile_.clear();
    return true;
}

bool MonthGrid::openOldFile(const FolderItem& f, Header header)
{
    const auto bytes = readFile(f);
    return bytes && openOldFileFromBytes(f.name(), *bytes, header);
}

bool MonthGrid::openOldFileFromBytes(const std::string& fileName, const std::string& bytes, Header header)
{
    const LegacyMonthFile::Month m = LegacyMonthFile::decode(bytes);
    if (m.status == LegacyMonthFile::Month::Status::Empty)
        return false;
    if (m.status == LegacyMonthFile::Month::Status::NotAMonth) {
        MonthFile::tellNotAMonth(fileName);
        return false;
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
    gridChanged();
    return true;
}
