// The application's commands that open the customisation windows, and what those windows are
// handed: the current calendar's preferences, its calendar window and the saves.

#include "app/app.h"
#include "framework/folder_item.h"
#include "settings/calendar_look.h"
#include "settings/option_win.h"
#include "settings/secret_option.h"
#include "settings/user_color_window.h"
#include "window/cal_window.h"

namespace {

// The calendar window the user sees; with none open, nothing is made and nothing changes.
class ShownCalendarLook : public CalendarLook {
public:
    bool isWindowMetal() const override { return window() && window()->isWindowMetal; }
    void changeCalFont(const std::string& font) override { with([&](CalWindow& w) { w.changeCalFont(font); }); }
    void changeCalFontSize(int size) override { with([&](CalWindow& w) { w.changeCalFontSize(size); }); }
    void changeAllLineColor(const std::string& c) override { with([&](CalWindow& w) { w.changeAllLineColor(c); }); }
    void setBackColor(const std::string& s) override { with([&](CalWindow& w) { w.setBackColor(s); }); }
    void changeWeekDayHeaderColor(int column, const std::string& c) override
    {
        with([&](CalWindow& w) { w.changeWeekDayHeaderColor(column, c); });
    }
    void changeDayHeaderFont(int column, const std::string& font) override
    {
        with([&](CalWindow& w) { w.changeDayHeaderFont(column, font); });
    }
    void changeWeekDayHeaderFontSize(int column, int size) override
    {
        with([&](CalWindow& w) { w.changeWeekDayHeaderFontSize(column, size); });
    }
    void changeDateColor(const std::string& c) override { with([&](CalWindow& w) { w.changeDateColor(c); }); }
    void setWindowToMetal(bool on) override { with([&](CalWindow& w) { w.setWindowToMetal(on); }); }
    void changePrevNextDateColor(const std::string& hex) override
    {
        with([&](CalWindow& w) { w.changePrevNextDateColor(hex); });
    }
    void placeWindow(int width, int height, int left, int top) override
    {
        with([&](CalWindow& w) {
            w.setContentSize(width, height);
            w.setContentPosition(left, top);
        });
    }
    void showBackgroundPicture(const QImage& picture, const std::string& path) override
    {
        with([&](CalWindow& w) { w.showBackgroundPicture(picture, path); });
    }
    void removeBackgroundPicture() override { with([](CalWindow& w) { w.removeBackgroundPicture(); }); }

private:
    static CalWindow* window() { return existingCalWindow(); }
    template <typename F>
    static void with(F f)
    {
        if (CalWindow* w = window())
            f(*w);
    }
};

ShownCalendarLook& shownCalendarLook()
{
    static ShownCalendarLook look;
    return look;
}

// The calendar's display preferences as the windows edit them, and back into the App fields.
DisplayPrefs& displayPrefs()
{
    static DisplayPrefs prefs;
    return prefs;
}

void loadDisplayPrefs()
{
    const App& a = app();
    DisplayPrefs& p = displayPrefs();
    p.usersColors = a.prefs.usersColors;
    p.currentFont = a.prefs.currentFont;
    p.currentFontSize = a.prefs.currentFontSize;
    p.rememberWinSize = a.prefs.rememberWinSize;
    p.autoDeleteSavedFiles = a.prefs.autoDeleteSavedFiles;
    p.autoDeleteStartingFrom = a.prefs.autoDeleteStartingFrom;
    p.backgroundPicPath = a.prefs.backgroundPicPath;
    p.printPicDepth = a.prefs.printPicDepth;
    p.lineColor = a.prefs.lineColor;
    p.calBackColor = a.prefs.calBackColor;
    p.WeekDayHeaderFont = a.prefs.WeekDayHeaderFont;
    p.WeekDayHeaderFontSize = a.prefs.WeekDayHeaderFontSize;
    p.WeekDayHeaderColor = a.prefs.WeekDayHeaderColor;
    p.WeekDayHeaderHasColor = a.prefs.WeekDayHeaderHasColor;
    p.currentFontColor = a.prefs.currentFontColor;
    p.hasCurrentFontcolor = a.prefs.hasCurrentFontcolor;
    p.backgroundPicAbility = a.prefs.backgroundPicAbility;
    p.singleClickToEdit = a.prefs.singleClickToEdit;
    p.hasPrinted = a.prefs.hasPrinted;
    p.userStartOfWeek = a.prefs.userStartOfWeek;
    p.calWinIsMetal = a.prefs.calWinIsMetal;
    p.prevNextFontID = a.prefs.prevNextFontID;
    p.prevNextFontColor = a.prefs.prevNextFontColor;
    p.hasPrevNextFontColor = a.prefs.hasPrevNextFontColor;
    p.dateInfoViewerIsEnabled = a.prefs.dateInfoViewerIsEnabled;
}

void storeDisplayPrefs()
{
    App& a = app();
    const DisplayPrefs& p = displayPrefs();
    a.prefs.usersColors = p.usersColors;
    a.prefs.currentFont = p.currentFont;
    a.prefs.currentFontSize = p.currentFontSize;
    a.prefs.rememberWinSize = p.rememberWinSize;
    a.prefs.autoDeleteSavedFiles = p.autoDeleteSavedFiles;
    a.prefs.autoDeleteStartingFrom = p.autoDeleteStartingFrom;
    a.prefs.backgroundPicPath = p.backgroundPicPath;
    a.prefs.printPicDepth = p.printPicDepth;
    a.prefs.lineColor = p.lineColor;
    a.prefs.calBackColor = p.calBackColor;
    a.prefs.WeekDayHeaderFont = p.WeekDayHeaderFont;
    a.prefs.WeekDayHeaderFontSize = p.WeekDayHeaderFontSize;
    a.prefs.WeekDayHeaderColor = p.WeekDayHeaderColor;
    a.prefs.WeekDayHeaderHasColor = p.WeekDayHeaderHasColor;
    a.prefs.currentFontColor = p.currentFontColor;
    a.prefs.hasCurrentFontcolor = p.hasCurrentFontcolor;
    a.prefs.backgroundPicAbility = p.backgroundPicAbility;
    a.prefs.singleClickToEdit = p.singleClickToEdit;
    a.prefs.hasPrinted = p.hasPrinted;
    a.prefs.userStartOfWeek = p.userStartOfWeek;
    a.prefs.calWinIsMetal = p.calWinIsMetal;
    a.prefs.prevNextFontID = p.prevNextFontID;
    a.prefs.prevNextFontColor = p.prevNextFontColor;
    a.prefs.hasPrevNextFontColor = p.hasPrevNextFontColor;
    a.prefs.dateInfoViewerIsEnabled = p.dateInfoViewerIsEnabled;
}

bool savePrefsFromWindow()
{
    storeDisplayPrefs();
    return app().savePrefs();
}

// The shown month drawn again by the new preferences. Its unsaved changes are saved first;
// when that save fails the month is not reloaded over them.
void redrawShownMonth()
{
    CalWindow* window = existingCalWindow();
    const App& a = app();
    if (!window || !a.calendar.date || !window->saveShownMonth())
        return;
    app().changeMonth(std::to_string(a.calendar.date->month), std::to_string(a.calendar.date->year), *window);
}

} // namespace

bool App::_FileTibbetPrefs_Action()
{
    OptionWin& window = OptionWin::instance([] {
        loadDisplayPrefs();
        const App& a = app();
        return OptionWin::Context{displayPrefs(),
                                  shownCalendarLook(),
                                  a.calendar.date ? a.calendar.date->weekDayNames : CalendarClass().weekDayNames,
                                  checkSysVers(),
                                  &savePrefsFromWindow,
                                  &storeDisplayPrefs,
                                  &redrawShownMonth};
    });
    window.show();
    window.raise();
    window.activateWindow();
    return false;
}

bool App::_EditEditFlagColors_Action()
{
    UserColorWindow& window = UserColorWindow::instance([] {
        loadDisplayPrefs();
        return UserColorWindow::Context{
            displayPrefs().usersColors, &savePrefsFromWindow,
            [] {
                app().readUsersColors();
                displayPrefs().usersColors = app().prefs.usersColors;
            },
            [] {
                if (CalWindow* w = existingCalWindow())
                    w->setSubMenuColors();
            }};
    });
    window.show();
    window.raise();
    window.activateWindow();
    return false;
}

bool App::_AppleBackgroundPictureOption_Action()
{
    SecretOption& window = SecretOption::instance(prefs.backgroundPicAbility, nullptr);
    window.show();
    window.raise();
    window.activateWindow();
    return false;
}
