#pragma once
// The application object: the current calendar, the shown month, the current calendar's
// display preferences, the default-calendar choice, the HTML export profiles and the state
// flags that every window shares. One instance lives for the whole run, reached by app().

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <QColor>

#include "calendar/calendar_class.h"
#include "framework/dictionary.h"
#include "framework/folder_item.h"
#include "html/html_export_opts.h"

class CalWindow;
class MonthGrid;

// Marker user names (the last character is U+2022 BULLET).
inline constexpr const char* kProtectedUser = "Not@$*&\xE2\x80\xA2";
inline constexpr const char* kNoUser = "ot@$*&\xE2\x80\xA2";

class App {
public:
    App();

    // --- fields, in declaration order ---
    std::unique_ptr<CalendarClass> date; // made by Event_Open
    std::string user;
    std::array<std::string, 6> usersColors;
    std::string currentFont;
    int currentFontSize = 0;
    bool rememberWinSize = false;
    bool autoDeleteSavedFiles = false;
    std::string autoDeleteStartingFrom;
    std::string backgroundPicPath;
    int printPicDepth = 0;
    std::string lineColor;
    std::string calBackColor;
    std::array<std::string, 8> WeekDayHeaderFont;
    std::array<int, 8> WeekDayHeaderFontSize{};
    std::array<std::string, 8> WeekDayHeaderColor;
    std::array<bool, 8> WeekDayHeaderHasColor{};
    std::string currentFontColor;
    bool hasCurrentFontcolor = false;
    bool backgroundPicAbility = false;
    bool singleClickToEdit = false;
    std::string defaultUser;
    bool openDefaultUser = false;
    bool HasStartedUp = false;
    bool hasPrinted = false;
    std::unique_ptr<Dictionary<std::shared_ptr<HTMLExportOpts>>> HTMLOptDict; // made by Event_Open
    int userStartOfWeek = 0;
    bool appPrintingNow = false;
    bool calWinIsMetal = false;
    int prevNextFontID = 0;
    std::string prevNextFontColor;
    bool hasPrevNextFontColor = false;
    bool dateInfoViewerIsEnabled = false;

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
    void readUsersColors();
    void autoSaveDeletion() {}

    // --- month switching (calendar/month_switch.cpp) ---
    // Shows the month and year given as decimal texts in win: its cells rebuilt, the month's
    // file loaded from the current calendar when there is one, coloured, laid out and redrawn
    // (no redraw while win prints). Saves nothing. A month outside 1..12 or a year outside
    // 1..9999 only beeps; the result says whether the month changed.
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

    // --- state that is the program's own ---
    // Whether this run made DataFolder/NoUser (only then does quitting remove it).
    bool madeNoUserFolder = false;
    // Tells the user that a folder cannot be used, naming it and the system's reason: once a
    // run for a folder and everything inside it, so one broken folder gives one message.
    void tellUnusableFolder(const FolderItem& folder, const std::string& lead, const std::string& why);
    std::vector<std::filesystem::path> toldUnusableFolders;
    // Whether the HTMLOptionsFile was there at start-up but could not be loaded.
    bool HTMLOptionsUnreadable = false;
};

// A name that can be a calendar: one path component and not a marker.
bool isCalendarName(const std::string& name);

App& app();
// Starts a fresh application object (tests); the old one is dropped.
App& resetApp();

// DataFolder: Documents/"Tibbet".
FolderItem dataFolder();
// The UserFolder of a calendar, or nothing when the name cannot be a folder of the DataFolder.
std::optional<FolderItem> userFolder(const std::string& user);
// GlobalPrefsFile and LegacyGlobalPrefsFile in the Preferences folder.
FolderItem globalPrefsFile();
FolderItem legacyGlobalPrefsFile();
