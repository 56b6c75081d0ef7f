// The application's menu commands and its part of the menu update.

#include <utility>

#include <QLabel>
#include <QPushButton>

#include "app/about_window.h"
#include "app/app.h"
#include "app/choose_user.h"
#include "controls/menu_items.h"
#include "editing/question.h"
#include "framework/menu_registry.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"
#include "settings/html_profile_editor.h"
#include "window/cal_window.h"
#include "window/change_dialog.h"

void _ApplicationAddMenuHandlers()
{
    using Command = bool (App::*)();
    const std::pair<menus::ItemName, Command> commands[] = {
        {cmd::EditEditFlagColors, &App::_EditEditFlagColors_Action},
        {cmd::ActionChangeMonth, &App::_ActionChangeMonth_Action},
        {cmd::AppleAboutTibbet, &App::_AppleAboutTibbet_Action},
        {cmd::ActionClearCalendar, &App::_ActionClearCalendar_Action},
        {cmd::AppleBackgroundPictureOption, &App::_AppleBackgroundPictureOption_Action},
        {cmd::FileTibbetPrefs, &App::_FileTibbetPrefs_Action},
        {cmd::FileChangeUser, &App::_FileChangeUser_Action},
        {cmd::FileHTMLOptions, &App::_FileHTMLOptions_Action},
        {cmd::FileNewCalendarWindow, &App::_FileNewCalendarWindow_Action},
    };
    App& a = app();
    for (const auto& [name, command] : commands)
        menus::bindApplication(name, [&a, command = command](int) { return (a.*command)(); });
    menus::setApplicationUpdate([&a] { a.Event_EnableMenuItems(); });
}

void App::Event_EnableMenuItems()
{
    menus::setEnabled(cmd::FileTibbetPrefs, true);
    menus::setEnabled(cmd::FileHTMLOptions, true);
    // While Ctrl is held the two items stay as they are.
    if (!services().commandKeyDown()) {
        menus::setVisible(cmd::AppleBackgroundPictureOption, false);
        menus::setVisible(cmd::AppleAboutTibbet, true);
    }
    if (checkSysVers() < 1000)
        menus::setVisible(cmd::space, false);
    // A menu update must not make a window, so an absent window counts as not visible.
    const CalWindow* window = existingCalWindow();
    menus::setEnabled(cmd::FileNewCalendarWindow, !(window && window->isVisible()));
}

// The customisation windows' commands are in customise_windows.cpp. The HTML profile editor
// is a separate window; until it exists its command does nothing.
bool App::_ActionChangeMonth_Action()
{
    if (calendar.user == kProtectedUser)
        services().message("I'm sorry but you can't change months when a saved file has been opened manually.");
    else if (CalWindow* window = existingCalWindow())
        ChangeDialog::show(*window);
    return false;
}

bool App::_AppleAboutTibbet_Action()
{
    About::show();
    return false;
}

bool App::_ActionClearCalendar_Action()
{
    Question& question = Question::instance();
    question.Statement->setText(
        QStringLiteral("Are you sure you want to clear the month?  All information in this month will be lost."));
    question.pos->setText(QStringLiteral("Clear Month"));
    question.pos->resize(95, question.pos->height());
    question.neg->setText(QStringLiteral("Cancel"));
    if (CalWindow* window = existingCalWindow())
        question.clearedMonth = EditedGrid(window->grid(), *window);
    bringToFront(question);
    return false;
}

bool App::_FileChangeUser_Action()
{
    // A month whose save failed is not left: the user has been told, and the cells are the only
    // copy of its changes.
    if (CalWindow* window = existingCalWindow(); window && !window->saveShownMonth())
        return false;
    changeUserMenu();
    return false;
}

bool App::_FileHTMLOptions_Action()
{
    // Every close of the editor rewrites the whole file, unless it could not be read at start:
    // then what it holds was never loaded, and writing would lose it.
    HTMLcustom::show(*html.HTMLOptDict, [this] {
        if (html.HTMLOptionsUnreadable) {
            services().message("HTML_Options.txt could not be read when Tibbet started, so it was left as it is: "
                               "the changes to the HTML profiles last until Tibbet quits and are not saved.");
            return true;
        }
        const FolderItem file = dataFolder().child("HTML_Options.txt");
        return saveHTMLOptions(*html.HTMLOptDict, &file) == HTMLOptionsSave::Written;
    });
    return false;
}

bool App::_FileNewCalendarWindow_Action()
{
    // Without a calendar there is nothing to open: opening the NoUser marker as a calendar would
    // collect entries in a folder that quitting deletes. The chooser picks one instead.
    if (calendar.user.empty() || calendar.user == kNoUser) {
        ChooseUser::show(chooserContext());
        return false;
    }
    chooseUserStartUp(calendar.user);
    return false;
}
