#include "app/app.h"

#include "calendar/color_helpers.h"
#include "calendar/month_grid.h"
#include "framework/system_version.h"
#include "window/cal_window.h"
#include "window/metal_look.h"

namespace {
std::unique_ptr<App>& instance()
{
    static std::unique_ptr<App> a;
    return a;
}

// The calendar window shares the application's values and asks it for what only it can do.
void linkWindows(App& a)
{
    CalWindowLinks& links = calWindowLinks();
    links.calendar = &a.calendar;
    links.prefs = &a.prefs;
    links.readPrefs = [&a] { a.readPrefs(); };
    links.savePrefs = [&a] {
        a.savePrefs();
        if (a.prefs.autoDeleteSavedFiles)
            a.autoSaveDeletion();
    };
    links.ensureCalendarFolder = [&a] {
        a.checkUsersFolder();
        a.replaceMissingUser();
    };
    links.html = &a.html;
    links.savePageSetup = [&a](const std::string& setup) { return a.saveTibbetPrefs(setup, std::string()); };
    links.openDocument = [&a](const FolderItem& file) { a.Event_OpenDocument(file); };
}
} // namespace

App::App() = default;

App& app()
{
    auto& a = instance();
    if (!a) {
        a = std::make_unique<App>();
        linkWindows(*a);
    }
    return *a;
}

App& resetApp()
{
    // The same object, emptied: windows and grids handed its values keep valid references.
    App& a = app();
    a = App();
    return a;
}

void App::shareWith(MonthGrid& grid)
{
    grid.share(calendar, prefs, [this] {
        checkUsersFolder();
        replaceMissingUser();
    });
}

bool App::changeMonth(const std::string& month, const std::string& year, MonthGrid& win)
{
    return win.changeMonth(month, year);
}

bool App::openIfFileExists(const std::string& name, MonthGrid& win) { return win.openIfFileExists(name); }

int App::checkSysVers() { return kSystemVersion; }

void App::setWindowToMetal(QWidget* window, bool on) { ::setWindowToMetal(window, on); }

std::string App::convertColorToHex(const QColor& colour) { return ::convertColorToHex(colour); }
QColor App::convertHexToColor(const std::string& hex) { return ::convertHexToColor(hex); }
QColor App::convertUserColorStringToColor(const std::string& entry) { return ::convertUserColorStringToColor(entry); }

