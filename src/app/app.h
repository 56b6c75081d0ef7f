#pragma once
// The application object: the current calendar, the shown month, the current calendar's
// display preferences, the default-calendar choice, the HTML export profiles and the state
// flags that every window shares, and the calendar window, which it makes with them. One
// instance lives for the whole run, reached by app().

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar_choice.h"
#include "calendar/calendar_folders.h"
#include "calendar/display_prefs.h"
#include "framework/dictionary.h"
#include "framework/folder_item.h"
#include "framework/single_instance.h"
#include "calendar/html_export_opts.h"
#include "app/chooser_context.h"
#include "settings/calendar_look.h"
#include "window/cal_window_context.h"

class CalWindow;
class MonthGrid;

// What a document opened in the protected state says.
inline constexpr const char* kProtectedStateMessage =
    "This file has been opened in a protected state.  To go back to your original user choose Change User "
    "from under the File menu";

// What only the run knows: how far start-up has come and what it made.
struct RunState {
    bool HasStartedUp = false;
    // Whether this run made DataFolder/NoUser (only then does quitting remove it).
    bool madeNoUserFolder = false;
    // Folders the user has been told this run cannot be used.
    std::vector<std::filesystem::path> toldUnusableFolders;
    // Preferences files there but not taken that the user has been told of, until kept beside.
    std::vector<std::filesystem::path> toldNotTakenFiles;
};

class App : private CalWindowOwner, private ChooserOwner, private CalendarLook {
public:
    App();

    CalendarChoice calendar; // the current calendar and the shown month; date made by Event_Open
    DisplayPrefs prefs;      // the current calendar's UserPrefsFile
    RunState state;
    HTMLProfiles html; // the dictionary made by Event_Open

    // --- the calendar window ---
    // The one calendar window, made hidden with the application's calendar, preferences and
    // profiles when none is open.
    CalWindow& calWindow() override;
    // The open calendar window, or nullptr; never makes one.
    CalWindow* existingCalWindow() const override;

    // What the calendar chooser dialogs are made with: the calendar choice and this application.
    ChooserContext chooserContext();

    // --- application events ---
    void Event_Open();
    void Event_OpenDocument(const FolderItem& file);
    // The quit's saves. False when the shown month cannot be saved (the user has been told why):
    // the quit stops there, the month on screen with its changes.
    bool Event_Close();
    void Event_EnableMenuItems();
    bool Event_UnhandledException(const std::string& what);

    // --- application menu commands (app_menus.cpp); each returns whether it handled the command ---
    bool _EditEditFlagColors_Action();
    bool _ActionChangeMonth_Action();
    bool _AppleAboutTibbet_Action();
    bool _ActionClearCalendar_Action();
    bool _AppleBackgroundPictureOption_Action();
    bool _FileTibbetPrefs_Action();
    bool _FileChangeUser_Action();
    bool _FileHTMLOptions_Action();
    bool _FileNewCalendarWindow_Action();

    // --- start-up, calendars and global preferences ---
    void checkTranslationsAndHtmlOpts();
    void checkUsersFolder() override;
    // Names of the calendars, in list order (the caller appends them to its list).
    std::vector<std::string> getUserlist() override;
    void replaceMissingUser();
    void chooseUserStartUp(const std::string& name) override;
    void changeUserMenu();
    void loadTibbetPrefs(const FolderItem& file);
    [[nodiscard]] bool saveTibbetPrefs(const std::string& setup, const std::string& user) override;
    // The same; on failure `error` gives the system's reason.
    [[nodiscard]] bool writeTibbetPrefs(const std::string& setup, const std::string& user, std::string* error);

    // --- the user preferences file ---
    std::optional<FolderItem> checkPrefs();
    // False when no default file could be written (the user has been told why).
    [[nodiscard]] bool writeOrigPrefs(const std::optional<FolderItem>& file) override;
    // Writes the current calendar's UserPrefsFile; false when nothing was written (the user
    // is told why, unless there is no calendar to write for).
    [[nodiscard]] bool savePrefs();
    // Applies to the given window, or to the calendar window.
    void readPrefs(CalWindow* target = nullptr);
    // Makes the DataFolder and the current calendar's folder again when they have gone.
    void ensureCalendarFolder() override;
    void readUsersColors() override;
    void autoSaveDeletion() {}

    // Hands a grid the current calendar, the shown month and the display preferences, and
    // has its saves make a missing calendar folder again first.
    void shareWith(MonthGrid& grid);

    // --- month switching: the grid's own, on a grid that shows the current calendar ---
    [[nodiscard]] bool changeMonth(int month, int year, MonthGrid& win);

    // --- HTML export profiles ---
    void parseInHTMLOpts(const std::string& text);
    void createDefaultHTMLOpts();

    // --- system helpers ---
    static int checkSysVers();

    // Tells the user that a folder cannot be used, naming it and the system's reason: once a
    // run for a folder and everything inside it, so one broken folder gives one message.
    void tellUnusableFolder(const FolderItem& folder, const std::string& lead, const std::string& why);

    // --- preferences files that are there but cannot be taken (calendar/kept_beside.h) ---
    // Tells the user of `problem` once, until the file is kept beside.
    void tellNotTaken(const FolderItem& file, const std::string& problem);
    // Before anything is written in the place of `file`: a file there that is not taken
    // (`problem` says why) is told of and kept beside first, and the user is told where. False
    // when it could not be moved: nothing may be written over it then (the user is told, and
    // `error` gives the system's reason).
    [[nodiscard]] bool keepBesideBeforeWriting(const FolderItem& file, const std::string& problem,
                                               std::string* error = nullptr);

private:
    // What the calendar window asks of the application.
    void readPrefsInto(CalWindow& window) override;
    void savePrefsOnClose() override;
    [[nodiscard]] bool savePageSetup(const std::string& setup, std::string* error) override;
    void openDocument(const FolderItem& file) override;
    void calWindowClosed(const CalWindow& window) override;

    // What the customisation windows change in the calendar window the user sees
    // (customise_windows.cpp); with none open, each change does nothing.
    bool isWindowMetal() const override;
    void applyPrefs(const DisplayPrefs& prefs) override;
    void placeWindow(int width, int height, int left, int top) override;
    void showBackgroundPicture(const QImage& picture, const std::string& path) override;
    void removeBackgroundPicture() override;
    // The shown month drawn again by new preferences, once its unsaved changes are saved.
    void redrawShownMonth();

    SingleInstance<CalWindow> calWindow_;
};

// Binds the application's nine menu handlers by item name and its menu update. Called once at
// start-up; binding again replaces the earlier bindings.
void _ApplicationAddMenuHandlers();

App& app();
// Empties the application object (tests). It stays the same object, so the windows and grids
// handed its values keep valid references.
App& resetApp();
