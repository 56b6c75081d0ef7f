// Moving a calendar's preferences between its UserPrefsFile, the App fields and the window.

#include "app/app.h"


#include "calendar/file_types.h"
#include "app/user_prefs_file.h"
#include "framework/installed_fonts.h"
#include "framework/system_services.h"
#include "framework/text.h"
#include "window/cal_window.h"

namespace {

const std::string B(1, text::kChr1);

std::string field(const std::string& record, int n) { return text::nthField(record, B, n); }

std::string boolText(bool b) { return b ? "true" : "false"; }

// Older files name fonts by their number in the installed font list.
struct FontChoice {
    std::string name;
    std::optional<int> number;
};

FontChoice fontFromRecord(const std::string& value)
{
    if (!text::isDigits(value) && !(value.size() > 1 && value[0] == '-' && text::isDigits(value.substr(1))))
        return {value, std::nullopt};
    const std::vector<std::string> families = installedFonts();
    int n = text::valInt(value);
    if (n < 0 || n > static_cast<int>(families.size()) - 1)
        n = 0;
    return {n == 0 ? std::string("system") : families[static_cast<std::size_t>(n)], n};
}

// Bounded retry: a default file that cannot be written is tried once more, not forever.
constexpr int kWriteAttempts = 2;

} // namespace

std::optional<FolderItem> App::checkPrefs()
{
    const auto folder = userFolder(calendar.user);
    if (!folder || !folder->isFolder())
        return std::nullopt;
    const FolderItem p = folder->child(calendar.user + " Prefs.prf");
    if (p.exists() && fileTypeOf(p) == "Npref")
        return p;
    const FolderItem q = folder->child(calendar.user + " Prefs");
    if (q.isFile() && fileTypeOf(q) == "Npref")
        return q;
    return p;
}

bool App::writeOrigPrefs(const std::optional<FolderItem>& file)
{
    if (!file) {
        services().message("Unable to create preference file");
        return false;
    }
    std::string why;
    if (file->writeAll(UserPrefsFile::encode(UserPrefsFile::defaultRecords()), &why))
        return true;
    tellUnusableFolder(file->parent(), "Error creating Preferences in", why);
    return false;
}

bool App::savePrefs()
{
    const auto folder = userFolder(calendar.user);
    if (!folder)
        return false; // no calendar: nothing to write to
    // A calendar folder that has gone makes the write below fail, and the user is told.
    const FolderItem file = folder->child(calendar.user + " Prefs.prf");
    CalWindow* window = existingCalWindow();
    const QRect g = window ? window->contentGeometry() : QRect(0, 0, 626, 426);

    std::vector<std::string> r;
    r.push_back(boolText(prefs.rememberWinSize) + B + std::to_string(g.width()) + B + std::to_string(g.height()) + B +
                std::to_string(g.left()) + B + std::to_string(g.top()));
    r.push_back(std::to_string(prefs.currentFontSize));
    r.push_back(prefs.currentFont);
    r.push_back(prefs.currentFontColor);
    r.push_back(boolText(prefs.hasCurrentFontcolor));
    r.push_back(boolText(prefs.autoDeleteSavedFiles));
    r.push_back(prefs.autoDeleteStartingFrom);
    std::string picture = prefs.backgroundPicPath;
    if (picture.size() > 255) {
        // A path that does not fit in one record is not stored.
        services().message("The background picture's path is too long to be remembered.");
        picture = field(prefs.backgroundPicPath, 1) + B + "Not_Set";
    }
    r.push_back(picture);
    r.push_back(std::to_string(prefs.printPicDepth));
    for (std::size_t k = 0; k < 7; ++k)
        r.push_back(boolText(prefs.WeekDayHeaderHasColor[k]) + B + prefs.WeekDayHeaderColor[k] + B + prefs.WeekDayHeaderFont[k] + B +
                    std::to_string(prefs.WeekDayHeaderFontSize[k]));
    r.push_back(prefs.lineColor);
    r.push_back(prefs.calBackColor);
    r.push_back(prefs.backgroundPicAbility ? "on" : "off");
    for (std::size_t i = 0; i < 4; ++i)
        r.push_back(prefs.usersColors[i]);
    r.push_back(boolText(prefs.singleClickToEdit));
    r.push_back(boolText(prefs.hasPrinted));
    r.push_back(std::to_string(prefs.userStartOfWeek >= 1 && prefs.userStartOfWeek <= 7 ? prefs.userStartOfWeek : 1));
    r.push_back(prefs.calWinIsMetal ? "true" : "False");
    r.push_back(boolText(prefs.hasPrevNextFontColor) + B + prefs.prevNextFontColor + B + std::to_string(prefs.prevNextFontID));
    r.push_back(boolText(prefs.dateInfoViewerIsEnabled));

    if (file.writeAll(UserPrefsFile::encode(r)))
        return true;
    services().message("Unable to access file -->" + file.name());
    return false;
}

void App::readPrefs(CalWindow* target)
{
    std::optional<FolderItem> f;
    for (int attempt = 0;; ++attempt) {
        f = checkPrefs();
        if (f && f->exists())
            break;
        const auto folder = userFolder(calendar.user);
        // A folder that refused one write refuses the next: no second attempt, no second message.
        if (!folder || !folder->isFolder() || attempt >= kWriteAttempts ||
            !writeOrigPrefs(folder->child(calendar.user + " Prefs.prf")))
            return;
    }
    const std::string type = fileTypeOf(*f);
    const auto bytes = f->readAll(kMaxSettingsFileBytes);
    if (!bytes)
        return;
    if (type != "prefs" && type != "Npref")
        return;
    CalWindow& window = target ? *target : calWindow();
    // What the calendar shown before may have set and this file may not set again.
    window.resetCalendarAppearance();
    const std::vector<std::string> records = UserPrefsFile::decode(*bytes);
    const auto rec = [&records](std::size_t n) { return n <= records.size() ? records[n - 1] : std::string(); };

    if (type == "prefs") {
        for (std::size_t i = 0; i < 4; ++i)
            prefs.usersColors[i] = rec(i + 1);
        if (text::valInt(rec(5)) == 0) {
            prefs.rememberWinSize = false;
        } else {
            prefs.rememberWinSize = true;
            window.setContentSize(text::valInt(rec(6)), text::valInt(rec(7)));
        }
        prefs.currentFont = rec(8);
        prefs.currentFontSize = text::valInt(rec(9));
        const FontChoice font = fontFromRecord(prefs.currentFont);
        window.changeCalFont(font.name, font.number.value_or(0));
        window.changeCalFontSize(prefs.currentFontSize);
        prefs.autoDeleteSavedFiles = rec(10) != "false";
        const std::string start = rec(11);
        if (start == "empty") {
            prefs.autoDeleteStartingFrom = start;
        } else {
            const auto blank = start.find(' ');
            const std::string monthName = start.substr(0, blank);
            const std::string rest = blank == std::string::npos ? std::string() : start.substr(blank + 1);
            prefs.autoDeleteStartingFrom = std::to_string(CalendarClass().convertMonthStringToInteger(monthName)) + " " + rest;
        }
        return;
    }

    const std::string r1 = rec(1);
    if (field(r1, 1) == "true") {
        prefs.rememberWinSize = true;
        window.setContentSize(text::valInt(field(r1, 2)), text::valInt(field(r1, 3)));
        if (text::countFields(r1, B) > 3)
            window.setContentPosition(text::valInt(field(r1, 4)), text::valInt(field(r1, 5)));
    } else {
        prefs.rememberWinSize = false;
    }
    const int size = text::valInt(rec(2));
    prefs.currentFontSize = size < 8 ? 9 : size;
    window.changeCalFontSize(prefs.currentFontSize);
    prefs.currentFont = rec(3);
    if (const FontChoice font = fontFromRecord(prefs.currentFont); font.number)
        window.changeCalFont(font.name, *font.number);
    else
        window.changeCalFont(font.name);
    prefs.currentFontColor = rec(4);
    prefs.hasCurrentFontcolor = rec(5) == "true";
    prefs.autoDeleteSavedFiles = rec(6) == "true";
    prefs.autoDeleteStartingFrom = rec(7);
    prefs.backgroundPicPath = rec(8);
    if (field(prefs.backgroundPicPath, 1) == "true")
        window.backgroundHasPicture = true;
    prefs.printPicDepth = text::valInt(rec(9));
    for (int k = 1; k <= 7; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const std::string r = rec(static_cast<std::size_t>(9 + k));
        prefs.WeekDayHeaderHasColor[i] = field(r, 1) == "true";
        prefs.WeekDayHeaderColor[i] = field(r, 2);
        if (prefs.WeekDayHeaderHasColor[i])
            window.changeWeekDayHeaderColor(k, prefs.WeekDayHeaderColor[i]);
        prefs.WeekDayHeaderFont[i] = field(r, 3);
        if (const FontChoice font = fontFromRecord(prefs.WeekDayHeaderFont[i]); font.number)
            window.changeDayHeaderFont(k, font.name, *font.number);
        else
            window.changeDayHeaderFont(k, font.name);
        prefs.WeekDayHeaderFontSize[i] = text::valInt(field(r, 4));
        window.changeWeekDayHeaderFontSize(k, prefs.WeekDayHeaderFontSize[i] < 9 ? 12 : prefs.WeekDayHeaderFontSize[i]);
    }
    prefs.lineColor = rec(17);
    window.changeAllLineColor(prefs.lineColor);
    prefs.calBackColor = rec(18);
    window.setBackColor(prefs.calBackColor);
    prefs.backgroundPicAbility = rec(19) == "on";
    for (std::size_t i = 0; i < 4; ++i)
        prefs.usersColors[i] = rec(20 + i);
    prefs.singleClickToEdit = rec(24) == "true";
    prefs.hasPrinted = rec(25) == "true";
    if (records.size() >= 26) {
        const int start = text::valInt(rec(26));
        prefs.userStartOfWeek = start >= 1 && start <= 7 ? start : 1;
    }
    if (records.size() >= 27)
        prefs.calWinIsMetal = rec(27) == "true";
    if (records.size() >= 28) {
        const std::string r = rec(28);
        prefs.hasPrevNextFontColor = field(r, 1) == "true";
        if (!field(r, 2).empty())
            prefs.prevNextFontColor = field(r, 2);
        if (!field(r, 3).empty())
            prefs.prevNextFontID = text::valInt(field(r, 3));
    } else {
        prefs.prevNextFontColor = "75778A";
    }
    if (records.size() >= 29)
        prefs.dateInfoViewerIsEnabled = rec(29) == "true";
}

void App::readUsersColors()
{
    for (int attempt = 0;; ++attempt) {
        const auto f = checkPrefs();
        if (!f) {
            checkUsersFolder();
            replaceMissingUser();
            return;
        }
        const std::string type = f->exists() ? fileTypeOf(*f) : std::string();
        if (type == "prefs" || type == "Npref") {
            // A file that cannot be read leaves the colours as they were: emptied, they would be
            // written over the calendar's own at the next save.
            const auto bytes = f->readAll(kMaxSettingsFileBytes);
            if (!bytes)
                return;
            const std::vector<std::string> records = UserPrefsFile::decode(*bytes);
            const std::size_t first = type == "prefs" ? 0 : 19;
            for (std::size_t i = 0; i < 4; ++i)
                prefs.usersColors[i] = first + i < records.size() ? records[first + i] : std::string();
            if (CalWindow* window = existingCalWindow())
                window->setSubMenuColors();
            return;
        }
        if (attempt >= kWriteAttempts)
            return;
        const auto folder = userFolder(calendar.user);
        if (!folder)
            return;
        // Only a file the program can tell is not a preferences file, or none, is replaced.
        if (!writeOrigPrefs(folder->child(calendar.user + " Prefs.prf")))
            return;
    }
}
