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
    p.usersColors = a.usersColors;
    p.currentFont = a.currentFont;
    p.currentFontSize = a.currentFontSize;
    p.rememberWinSize = a.rememberWinSize;
    p.autoDeleteSavedFiles = a.autoDeleteSavedFiles;
    p.autoDeleteStartingFrom = a.autoDeleteStartingFrom;
    p.backgroundPicPath = a.backgroundPicPath;
    p.printPicDepth = a.printPicDepth;
    p.lineColor = a.lineColor;
    p.calBackColor = a.calBackColor;
    p.WeekDayHeaderFont = a.WeekDayHeaderFont;
    p.WeekDayHeaderFontSize = a.WeekDayHeaderFontSize;
    p.WeekDayHeaderColor = a.WeekDayHeaderColor;
    p.WeekDayHeaderHasColor = a.WeekDayHeaderHasColor;
    p.currentFontColor = a.currentFontColor;
    p.hasCurrentFontcolor = a.hasCurrentFontcolor;
    p.backgroundPicAbility = a.backgroundPicAbility;
    p.singleClickToEdit = a.singleClickToEdit;
    p.hasPrinted = a.hasPrinted;
    p.userStartOfWeek = a.userStartOfWeek;
    p.calWinIsMetal = a.calWinIsMetal;
    p.prevNextFontID = a.prevNextFontID;
    p.prevNextFontColor = a.prevNextFontColor;
    p.hasPrevNextFontColor = a.hasPrevNextFontColor;
    p.dateInfoViewerIsEnabled = a.dateInfoViewerIsEnabled;
}

void storeDisplayPrefs()
{
    App& a = app();
    const DisplayPrefs& p = displayPrefs();
    a.usersColors = p.usersColors;
    a.currentFont = p.currentFont;
    a.currentFontSize = p.currentFontSize;
    a.rememberWinSize = p.rememberWinSize;
    a.autoDeleteSavedFiles = p.autoDeleteSavedFiles;
    a.autoDeleteStartingFrom = p.autoDeleteStartingFrom;
    a.backgroundPicPath = p.backgroundPicPath;
    a.printPicDepth = p.printPicDepth;
    a.lineColor = p.lineColor;
    a.calBackColor = p.calBackColor;
    a.WeekDayHeaderFont = p.WeekDayHeaderFont;
    a.WeekDayHeaderFontSize = p.WeekDayHeaderFontSize;
    a.WeekDayHeaderColor = p.WeekDayHeaderColor;
    a.WeekDayHeaderHasColor = p.WeekDayHeaderHasColor;
    a.currentFontColor = p.currentFontColor;
    a.hasCurrentFontcolor = p.hasCurrentFontcolor;
    a.backgroundPicAbility = p.backgroundPicAbility;
    a.singleClickToEdit = p.singleClickToEdit;
    a.hasPrinted = p.hasPrinted;
    a.userStartOfWeek = p.userStartOfWeek;
    a.calWinIsMetal = p.calWinIsMetal;
    a.prevNextFontID = p.prevNextFontID;
    a.prevNextFontColor = p.prevNextFontColor;
    a.hasPrevNextFontColor = p.hasPrevNextFontColor;
    a.dateInfoViewerIsEnabled = p.dateInfoViewerIsEnabled;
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
    if (!window || !a.date || !window->saveShownMonth())
        return;
    app().changeMonth(std::to_string(a.date->month), std::to_string(a.date->year), *window);
}

} // namespace

bool App::_FileTibbetPrefs_Action()
{
    OptionWin& window = OptionWin::instance([] {
        loadDisplayPrefs();
        const App& a = app();
        return OptionWin::Context{displayPrefs(),
                                  shownCalendarLook(),
                                  a.date ? a.date->weekDayNames : CalendarClass().weekDayNames,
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
                displayPrefs().usersColors = app().usersColors;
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
    SecretOption& window = SecretOption::instance(backgroundPicAbility, nullptr);
    window.show();
    window.raise();
    window.activateWindow();
    return false;
}
