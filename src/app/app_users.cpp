// Calendars (one UserFolder each in the DataFolder) and the GlobalPrefsFile.

#include "app/app.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/choose_user.h"
#include "app/global_prefs_file.h"
#include "calendar/kept_beside.h"
#include "framework/folders.h"
#include "framework/system_services.h"
#include "framework/text.h"
#include "window/cal_window.h"

namespace {
const std::string kGlobalSeparator = "#&%";

// Any text can be a page setup, so any file can be a GlobalPrefsFile.
std::string globalPrefsProblem(const FolderItem& file)
{
    return preferencesFileProblem(file, [](const FolderItem& f) { return f.isFile(); });
}
} // namespace

void App::tellUnusableFolder(const FolderItem& folder, const std::string& lead, const std::string& why)
{
    for (const std::filesystem::path& told : state.toldUnusableFolders) {
        const auto [end, rest] = std::mismatch(told.begin(), told.end(), folder.path().begin(), folder.path().end());
        if (end == told.end())
            return;
    }
    state.toldUnusableFolders.push_back(folder.path());
    services().message(lead + " \"" + folder.pathString() + "\": " + why);
}

void App::tellNotTaken(const FolderItem& file, const std::string& problem)
{
    auto& told = state.toldNotTakenFiles;
    if (problem.empty() || std::find(told.begin(), told.end(), file.path()) != told.end())
        return;
    told.push_back(file.path());
    services().message(problem + " What it holds is not used, and before anything is saved in its place it is "
                                 "kept beside under another name.");
}

bool App::keepBesideBeforeWriting(const FolderItem& file, const std::string& problem, std::string* error)
{
    if (problem.empty())
        return true;
    tellNotTaken(file, problem);
    std::string why;
    const FolderItem kept = keepBesideAsUnreadable(file, &why);
    if (kept.isNull()) {
        services().message("\"" + file.pathString() + "\" could not be moved aside, so nothing is saved in its place: " +
                           why + ".");
        if (error)
            *error = why;
        return false;
    }
    // A file found in its place later is another one, and is told of again.
    std::erase(state.toldNotTakenFiles, file.path());
    services().message("The preferences file that could not be used was kept as \"" + kept.pathString() + "\".");
    return true;
}

void App::checkUsersFolder()
{
    const FolderItem data = dataFolder();
    if (data.isFolder())
        return;
    const FolderItem documents = folders::documents();
    std::error_code ec;
    std::filesystem::create_directories(documents.path(), ec);
    const FolderItem users = folders::application().child("Users");
    if (users.isFolder() && !documents.child("Users").exists()) {
        const FolderItem copy = documents.child("Users");
        if (users.copyTo(copy) && copy.renameTo(data))
            return;
        // What stays of the failed copy is a stray "Users" folder, never the DataFolder.
        (void)copy.deleteAll();
    }
    // With a "Users" already in Documents, or a copy that failed, start empty rather than
    // touch what is there. A folder that cannot be made is named, with the system's reason,
    // by the start-up's folder check.
    (void)data.createFolder();
}

std::vector<std::string> App::getUserlist()
{
    checkUsersFolder();
    std::vector<std::string> names;
    const FolderItem data = dataFolder();
    if (!data.isFolder())
        return names;
    bool anyEntry = false;
    for (FolderEntry& entry : data.listing()) {
        if (entry.name.empty() || entry.name.front() == '.')
            continue;
        anyEntry = true;
        // A folder whose name Add Calendar would refuse is no calendar: its name would break the
        // files that store it. The NoUser marker's folder is listed like a calendar.
        if (entry.isFolder && entry.name != kProtectedUser && (entry.name == kNoUser || isCalendarName(entry.name)))
            names.push_back(std::move(entry.name));
    }
    if (!anyEntry) {
        const FolderItem folder = data.child("Default");
        // A folder or file that cannot be made has been reported by the write; "Default" is
        // made again when it is opened.
        (void)folder.createFolder();
        names.push_back("Default");
        (void)writeOrigPrefs(folder.child("Default Prefs"));
    }
    return names;
}

void App::replaceMissingUser()
{
    const FolderItem data = dataFolder();
    const auto folder = userFolder(calendar.user);
    if (!data.isFolder() || !folder || folder->exists())
        return;
    if (!folder->createFolder())
        return;
    if (calendar.user == kNoUser)
        state.madeNoUserFolder = true;
    // A file that cannot be written has been reported; reading the preferences tries again.
    (void)writeOrigPrefs(folder->child(calendar.user + " Prefs.prf"));
}

void App::chooseUserStartUp(const std::string& name)
{
    calendar.user = name;
    checkUsersFolder();
    replaceMissingUser();
    const bool existed = existingCalWindow() != nullptr;
    CalWindow& window = calWindow();
    if (existed)
        readPrefs();
    window.loadShownMonth();
    const std::string picture = text::nthField(prefs.backgroundPicPath, std::string(1, text::kChr1), 2);
    window.setBackgroundPicturePath(FolderItem(picture));
    readUsersColors();
    if (prefs.hasCurrentFontcolor)
        window.grid().changeDateColor(prefs.currentFontColor);
    // On or off: the window may still wear the look of the calendar shown before.
    window.setWindowToMetal(prefs.calWinIsMetal);
    // The window's layout settles before its first paint, not after it: a late layout pass
    // would draw the whole month a second time.
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.raise();
    window.activateWindow();
}

void App::changeUserMenu()
{
    if (CalWindow* window = existingCalWindow())
        window->hide();
    ChooseUser& chooser = ChooseUser::instance(chooserContext());
    if (calendar.user != kProtectedUser) {
        chooser.setInfo("Current Calendar:  " + calendar.user);
        bringToFront(chooser);
    } else {
        chooser.setInfo("Current Calendar:  None");
        bringToFront(chooser);
        calendar.user = kNoUser;
        DiscardChanges::showLeaving(chooserContext());
    }
    chooser.enterChangeMode();
}

void App::loadTibbetPrefs(const FolderItem& file)
{
    std::string_view separator = GlobalPrefsFile::kSeparator;
    std::optional<std::string> bytes;
    if (file.exists()) {
        bytes = file.readAll(kMaxSettingsFileBytes);
        // Its default calendar is not opened; the next write keeps the file beside.
        if (!bytes)
            tellNotTaken(file, globalPrefsProblem(file));
    } else if (const FolderItem legacy = legacyGlobalPrefsFile(); legacy.exists()) {
        bytes = legacy.readAll(kMaxSettingsFileBytes);
        separator = GlobalPrefsFile::kLegacySeparator;
    }
    if (!bytes)
        return;
    const GlobalPrefsFile::Fields fields = GlobalPrefsFile::parse(*bytes, separator);
    if (!fields.openDefaultUser)
        return;
    calendar.openDefaultUser = true;
    calendar.defaultUser = isCalendarName(fields.defaultUser) ? fields.defaultUser : std::string();
}

bool App::saveTibbetPrefs(const std::string& setup, const std::string& name)
{
    return writeTibbetPrefs(setup, name, nullptr);
}

bool App::writeTibbetPrefs(const std::string& setup, const std::string& name, std::string* error)
{
    std::string bytes = setup + kGlobalSeparator;
    if (calendar.openDefaultUser)
        bytes += "1" + kGlobalSeparator + (name.empty() ? calendar.defaultUser : name);
    // A new account may have no configuration folder yet.
    folders::makePreferencesFolder();
    const FolderItem file = globalPrefsFile();
    if (!keepBesideBeforeWriting(file, globalPrefsProblem(file), error))
        return false;
    return file.writeAll(bytes, error);
}
