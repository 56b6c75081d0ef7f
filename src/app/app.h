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

#include <QColor>

#include "calendar/calendar_choice.h"
#include "calendar/calendar_folders.h"
#include "calendar/display_prefs.h"
#include "framework/dictionary.h"
#include "framework/folder_item.h"
#include "framework/single_instance.h"
#include "calendar/html_export_opts.h"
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
};

class App : private CalWindowOwner {
public:
    App();

    CalendarChoice calendar; // the current calendar and the shown month; date made by Event_Open
    DisplayPrefs prefs;      // the current calendar's UserPrefsFile
    RunState state;
    HTMLProfiles html; // the dictionary made by Event_Open

    // --- the calendar window ---
    // The one calendar window, made hidden with the application's calendar, preferences and
    // profiles when none is open.
    CalWindow& calWindow();
    // The open calendar window, or nullptr; never makes one.
    CalWindow* existingCalWindow() const override;

    // --- application events ---
    void Event_Open();
    void Event_OpenDocument(const FolderItem& file);
    void Event_Close();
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
    void checkUsersFolder();
    // Names of the calendars, in list order (the caller appends them to its list).
    std::vector<std::string> getUserlist();
    void replaceMissingUser();
    void chooseUserStartUp(const std::string& name);
    void changeUserMenu();
    void loadTibbetPrefs(const FolderItem& file);
    bool saveTibbetPrefs(const std::string& setup, const std::string& user);

    // --- the user preferences file ---
    std::optional<FolderItem> checkPrefs();
    // False when no default file could be written (the user has been told why).
    bool writeOrigPrefs(const std::optional<FolderItem>& file);
    // Writes the current calendar's UserPrefsFile; false when nothing was written (the user
    // is told why, unless there is no calendar to write for).
    bool savePrefs();
    // Applies to the given window, or to the calendar window.
    void readPrefs(CalWindow* target = nullptr);
    // Makes the DataFolder and the current calendar's folder again when they have gone.
    void ensureCalendarFolder() override;
    void readUsersColors();
    void autoSaveDeletion() {}

    // Hands a grid the current calendar, the shown month and the display preferences, and
    // has its saves make a missing calendar folder again first.
    void shareWith(MonthGrid& grid);

    // --- month switching: the grid's own, on a grid that shows the current calendar ---
    bool changeMonth(const std::string& month, const std::string& year, MonthGrid& win);
    // Loads the days of the file of that name in the current calendar's folder into win when it
    // exists; its header's calendar and month are not taken.
    bool openIfFileExists(const std::string& name, MonthGrid& win);

    // --- HTML export profiles ---
    void parseInHTMLOpts(const std::string& text);
    void createDefaultHTMLOpts();

    // --- colour and system helpers ---
    static int checkSysVers();
    static std::string convertColorToHex(const QColor& colour);
    static QColor convertHexToColor(const std::string& hex);
    static QColor convertUserColorStringToColor(const std::string& entry);
    static void setWindowToMetal(class QWidget* window, bool on);

    // Tells the user that a folder cannot be used, naming it and the system's reason: once a
    // run for a folder and everything inside it, so one broken folder gives one message.
    void tellUnusableFolder(const FolderItem& folder, const std::string& lead, const std::string& why);

private:
    // What the calendar window asks of the application.
    void readPrefsInto(CalWindow& window) override;
    void savePrefsOnClose() override;
    bool savePageSetup(const std::string& setup) override;
    void openDocument(const FolderItem& file) override;
    void calWindowClosed(const CalWindow& window) override;

    SingleInstance<CalWindow> calWindow_;
};

// Binds the application's nine menu handlers by item name, its menu update and File Quit.
// Called once at start-up; binding again replaces the earlier bindings.
void _ApplicationAddMenuHandlers();

App& app();
// Starts a fresh application object (tests); the old one is dropped.
App& resetApp();
