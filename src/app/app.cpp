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
} // namespace

App::App() = default;

App& app()
{
    auto& a = instance();
    if (!a)
        a = std::make_unique<App>();
    return *a;
}

App& resetApp()
{
    // The same object, emptied: windows and grids handed its values keep valid references.
    App& a = app();
    a = App();
    return a;
}

CalWindow& App::calWindow()
{
    return calWindow_.get([this] { return new CalWindow(CalWindowContext{calendar, prefs, html, *this}); });
}

CalWindow* App::existingCalWindow() const { return calWindow_.existing(); }

void App::calWindowClosed(const CalWindow& window) { calWindow_.forget(&window); }

void App::readPrefsInto(CalWindow& window) { readPrefs(&window); }

void App::savePrefsOnClose()
{
    savePrefs();
    if (prefs.autoDeleteSavedFiles)
        autoSaveDeletion();
}

bool App::savePageSetup(const std::string& setup) { return saveTibbetPrefs(setup, std::string()); }

void App::openDocument(const FolderItem& file) { Event_OpenDocument(file); }

void App::ensureCalendarFolder()
{
    checkUsersFolder();
    replaceMissingUser();
}

void App::shareWith(MonthGrid& grid)
{
    grid.share(calendar, prefs, [this] { ensureCalendarFolder(); });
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

