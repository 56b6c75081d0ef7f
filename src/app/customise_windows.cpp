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

bool App::isWindowMetal() const
{
    const CalWindow* window = existingCalWindow();
    return window && window->isWindowMetal();
}

void App::applyPrefs(const DisplayPrefs& shown)
{
    if (CalWindow* window = existingCalWindow())
        window->applyPrefs(shown, CalWindow::PrefsFrom::Preferences);
}

void App::placeWindow(int width, int height, int left, int top)
{
    if (CalWindow* window = existingCalWindow()) {
        window->setContentSize(width, height);
        window->setContentPosition(left, top);
    }
}

void App::showBackgroundPicture(const QImage& picture, const std::string& path)
{
    if (CalWindow* window = existingCalWindow())
        window->showBackgroundPicture(picture, path);
}

void App::removeBackgroundPicture()
{
    if (CalWindow* window = existingCalWindow())
        window->removeBackgroundPicture();
}

// Unsaved changes of the shown month are saved first; when that save fails the month is not
// reloaded over them.
void App::redrawShownMonth()
{
    CalWindow* window = existingCalWindow();
    if (!window || !calendar.date || !window->saveShownMonth())
        return;
    // The shown month is one changeMonth takes; were it refused, its beep says all there is.
    (void)changeMonth(calendar.date->month, calendar.date->year, window->grid());
}

// The windows edit the App's own preferences; savePrefs writes them to the UserPrefsFile.
bool App::_FileTibbetPrefs_Action()
{
    OptionWin& window = OptionWin::instance([this] {
        return OptionWin::Context{prefs,
                                  *this,
                                  calendar.date ? calendar.date->weekDayNames : CalendarClass().weekDayNames,
                                  checkSysVers(),
                                  [this] { return savePrefs(); },
                                  [this] { redrawShownMonth(); },
                                  existingCalWindow()};
    });
    bringToFront(window);
    return false;
}

bool App::_EditEditFlagColors_Action()
{
    UserColorWindow& window = UserColorWindow::instance([this] {
        return UserColorWindow::Context{prefs.usersColors,
                                        [this] { return savePrefs(); },
                                        [this] { readUsersColors(); },
                                        [this] {
                                            if (CalWindow* w = existingCalWindow())
                                                w->grid().setSubMenuColors();
                                        },
                                        existingCalWindow()};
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
