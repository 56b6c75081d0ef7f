// The application's commands that open the customisation windows, and what those windows are
// handed: the current calendar's preferences, its calendar window and the saves.

#include "app/app.h"
#include "framework/folder_item.h"
#include "framework/single_instance.h"
#include "settings/calendar_look.h"
#include "settings/option_win.h"
#include "settings/secret_option.h"
#include "settings/user_color_window.h"
#include "window/cal_window.h"

namespace {

// The calendar window the user sees; with none open, nothing is made and nothing changes.
class ShownCalendarLook : public CalendarLook {
public:
    bool isWindowMetal() const override { return window() && window()->isWindowMetal(); }
    void applyPrefs(const DisplayPrefs& prefs) override
    {
        with([&](CalWindow& w) { w.applyPrefs(prefs, CalWindow::PrefsFrom::Preferences); });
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
    static CalWindow* window() { return app().existingCalWindow(); }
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

// The windows edit the App's own preferences; this writes them to the UserPrefsFile.
bool savePrefsFromWindow()
{
    return app().savePrefs();
}

// The shown month drawn again by the new preferences. Its unsaved changes are saved first;
// when that save fails the month is not reloaded over them.
void redrawShownMonth()
{
    App& a = app();
    CalWindow* window = a.existingCalWindow();
    if (!window || !a.calendar.date || !window->saveShownMonth())
        return;
    a.changeMonth(std::to_string(a.calendar.date->month), std::to_string(a.calendar.date->year),
                      window->grid());
}

} // namespace

bool App::_FileTibbetPrefs_Action()
{
    OptionWin& window = OptionWin::instance([] {
        App& a = app();
        return OptionWin::Context{a.prefs,
                                  shownCalendarLook(),
                                  a.calendar.date ? a.calendar.date->weekDayNames : CalendarClass().weekDayNames,
                                  checkSysVers(),
                                  &savePrefsFromWindow,
                                  &redrawShownMonth,
                                  a.existingCalWindow()};
    });
    bringToFront(window);
    return false;
}

bool App::_EditEditFlagColors_Action()
{
    UserColorWindow& window = UserColorWindow::instance([] {
        return UserColorWindow::Context{
            app().prefs.usersColors, &savePrefsFromWindow,
            [] { app().readUsersColors(); },
            [] {
                if (CalWindow* w = app().existingCalWindow())
                    w->grid().setSubMenuColors();
            },
            app().existingCalWindow()};
    });
    bringToFront(window);
    return false;
}

bool App::_AppleBackgroundPictureOption_Action()
{
    SecretOption& window = SecretOption::instance(prefs.backgroundPicAbility, nullptr);
    bringToFront(window);
    return false;
}
