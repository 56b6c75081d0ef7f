/*
 * Holds the one application object and connects windows, grids and choosers to its calendar,
 * preferences and profiles. Windows receive these along with the object itself, through which they
 * call back for loading, saving and folder repair.
 */
#include "app/app.h"

#include "calendar/month_grid.h"
#include "framework/system_version.h"
#include "window/cal_window.h"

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
    // Assigning keeps the address but destroys what the old values owned, so calendar.date is null
    // until Event_Open makes it again.
    a = App();
    return a;
}

CalWindow& App::calWindow()
{
    return calWindow_.get([this] { return new CalWindow(CalWindowContext{calendar, prefs, html, *this}); });
}

CalWindow* App::existingCalWindow() const { return calWindow_.existing(); }

ChooserContext App::chooserContext() { return {calendar, *this}; }

void App::calWindowClosed(const CalWindow& window) { calWindow_.forget(&window); }

// Naming the window keeps readPrefs from falling back on calWindow(), which can make one.
void App::readPrefsInto(CalWindow& window) { readPrefs(&window); }

void App::savePrefsOnClose()
{
    // A preferences file that cannot be written has been reported; the window closes all the same.
    (void)savePrefs();
    if (prefs.autoDeleteSavedFiles)
        autoSaveDeletion();
}

bool App::savePageSetup(const std::string& setup, std::string* error)
{
    return writeTibbetPrefs(setup, std::string(), error);
}

void App::openDocument(const FolderItem& file) { Event_OpenDocument(file); }

void App::ensureCalendarFolder()
{
    // The data folder comes first because the calendar's folder lies inside it.
    checkUsersFolder();
    replaceMissingUser();
}

void App::shareWith(MonthGrid& grid)
{
    // The callback keeps this object's address, which resetApp leaves unchanged.
    grid.share(calendar, prefs, [this] { ensureCalendarFolder(); });
}

bool App::changeMonth(int month, int year, MonthGrid& win)
{
    return win.changeMonth(month, year);
}

int App::checkSysVers() { return kSystemVersion; }

