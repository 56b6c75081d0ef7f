// Moving a calendar's preferences between its UserPrefsFile, the App fields and the window.

#include "app/app.h"

#include <algorithm>

#include "calendar/file_types.h"
#include "calendar/kept_beside.h"
#include "calendar/user_prefs_file.h"
#include "framework/installed_fonts.h"
#include "framework/system_services.h"
#include "window/cal_window.h"

namespace {

// Bounded retry: a default file that cannot be written is tried once more, not forever.
constexpr int kWriteAttempts = 2;

std::string userPrefsProblem(const FolderItem& file)
{
    return preferencesFileProblem(file, [](const FolderItem& f) {
        const FileTypeId type = fileTypeOf(f);
        return type == FileTypes::pNpref || type == FileTypes::pPrefs;
    });
}

// What a new calendar's file holds: what a calendar whose own file is not taken runs on, so that
// this is also what is saved in that file's place.
const std::string& newCalendarFile()
{
    static const std::string bytes = UserPrefsFile::encode(UserPrefsFile::defaultRecords());
    return bytes;
}

} // namespace

std::optional<FolderItem> App::checkPrefs()
{
    const auto folder = userFolder(calendar.user);
    if (!folder || !folder->isFolder())
        return std::nullopt;
    const FolderItem p = folder->child(calendar.user + " Prefs.prf");
    if (p.exists() && fileTypeOf(p) == FileTypes::pNpref)
        return p;
    const FolderItem q = folder->child(calendar.user + " Prefs");
    if (q.isFile() && fileTypeOf(q) == FileTypes::pNpref)
        return q;
    return p;
}

bool App::writeOrigPrefs(const std::optional<FolderItem>& file)
{
    if (!file) {
        services().message("Unable to create preference file");
        return false;
    }
    // A file of another kind is replaced, its bytes kept beside.
    if (!keepBesideBeforeWriting(*file, userPrefsProblem(*file)))
        return false;
    std::string why;
    if (file->writeAll(newCalendarFile(), &why))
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
    // A file there that was not taken is kept beside first, so that its own preferences are not lost.
    if (!keepBesideBeforeWriting(file, userPrefsProblem(file)))
        return false;
    // Without a calendar window there is no size or place to take: the remembered ones stay.
    const CalWindow* window = existingCalWindow();
    std::optional<std::string> stored;
    if (!window) {
        if (const auto found = checkPrefs(); found && found->exists())
            stored = found->readAll(kMaxSettingsFileBytes);
    }
    const std::vector<std::string> records = window ? UserPrefsFile::records(prefs, window->contentGeometry())
                                                    : UserPrefsFile::recordsKeepingPlace(prefs, stored);

    // A path that does not fit in one record is not stored.
    if (prefs.backgroundPicPath.size() > UserPrefsFile::kMaxRecordBytes)
        services().message("The background picture's path is too long to be remembered.");
    std::string why;
    if (file.writeAll(UserPrefsFile::encode(records), &why))
        return true;
    services().message("Unable to access file -->" + file.name() + ": " + why);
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
        if (!folder || !folder->isFolder())
            return;
        // A folder that refused one write refuses the next: no second attempt, no second message.
        if (attempt >= kWriteAttempts || !writeOrigPrefs(folder->child(calendar.user + " Prefs.prf"))) {
            f.reset();
            break;
        }
    }
    FileTypeId type = f ? fileTypeOf(*f) : FileTypes::missing;
    std::optional<std::string> bytes;
    if (type == FileTypes::pPrefs || type == FileTypes::pNpref)
        bytes = f->readAll(kMaxSettingsFileBytes);
    if (f) {
        // The file in the current form's place is told of as the calendar opens, also when the
        // older file beside it is the one read.
        const FolderItem current = f->parent().child(calendar.user + " Prefs.prf");
        if (current.path() != f->path())
            tellNotTaken(current, userPrefsProblem(current));
        // Nothing is taken from a file not read, and the next write in its place keeps it beside.
        if (!bytes)
            tellNotTaken(*f, userPrefsProblem(*f));
    }
    // Without a file to take, the calendar runs on what a new one starts with, which is then
    // what its next save writes.
    if (!bytes) {
        bytes = newCalendarFile();
        type = FileTypes::pNpref;
    }
    CalWindow& window = target ? *target : calWindow();
    // What the calendar shown before may have set and this file may not set again.
    window.resetCalendarAppearance();
    const auto form = type == FileTypes::pPrefs ? UserPrefsFile::Form::Legacy : UserPrefsFile::Form::Current;
    const UserPrefsFile::Contents read = UserPrefsFile::read(form, *bytes, prefs, installedFonts);
    // The remembered size and place come first: resizing lays the grid out from the
    // preferences still in force, and the setters below then give it the file's.
    if (read.windowSize)
        window.setContentSize(read.windowSize->width(), read.windowSize->height());
    if (read.windowPosition)
        window.setContentPosition(read.windowPosition->x(), read.windowPosition->y());
    prefs = read.prefs;
    window.applyPrefs(prefs, form == UserPrefsFile::Form::Legacy ? CalWindow::PrefsFrom::OlderFile
                                                                 : CalWindow::PrefsFrom::File);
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
        const FileTypeId type = f->exists() ? fileTypeOf(*f) : FileTypes::missing;
        if (type == FileTypes::pPrefs || type == FileTypes::pNpref) {
            // A file that cannot be read gives a new calendar's colours, which the next save keeps
            // in its place once the file is kept beside.
            auto bytes = f->readAll(kMaxSettingsFileBytes);
            auto form = type == FileTypes::pPrefs ? UserPrefsFile::Form::Legacy : UserPrefsFile::Form::Current;
            if (!bytes) {
                tellNotTaken(*f, userPrefsProblem(*f));
                bytes = newCalendarFile();
                form = UserPrefsFile::Form::Current;
            }
            const std::array<std::string, 4> colours = UserPrefsFile::flagColours(form, *bytes);
            std::copy(colours.begin(), colours.end(), prefs.usersColors.begin());
            if (CalWindow* window = existingCalWindow())
                window->grid().setSubMenuColors();
            return;
        }
        if (attempt >= kWriteAttempts)
            return;
        const auto folder = userFolder(calendar.user);
        if (!folder)
            return;
        // Only a file the program can tell is not a preferences file, or none, is replaced; the
        // write keeps such a file beside first.
        if (!writeOrigPrefs(folder->child(calendar.user + " Prefs.prf")))
            return;
    }
}
