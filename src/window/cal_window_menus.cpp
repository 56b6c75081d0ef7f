// The calendar window's menu commands and its part of the menu update.

#include <utility>

#include "controls/menu_bar.h"
#include "editing/edit_date.h"
#include "editing/edit_special.h"
#include "framework/menu_registry.h"
#include "window/cal_window.h"

namespace {

// Nothing else enables these: they are available only while the calendar window is in front.
const char* const kEnabledWhileInFront[] = {
    "ActionChangeMonth", "ActionEditDate",     "AppleAboutTibbet",  "FilePageSetup",
    "FilePrint",         "ActionEditSpecial",  "ActionClearCalendar", "FileChangeUser",
    "EditEditFlagColors", "EditQuickFlagColor", "sub1",              "FileSave",
    "FileOpen",          "FileExportAsPict",   "FileExportAsHTML",  "FileExportAsText",
};

using Command = bool (CalWindow::*)();

} // namespace

void CalWindow::AddMenuHandlers()
{
    Menu::instance().attachTo(this);
    menus::setWindowUpdate(this, [this] { Event_EnableMenuItems(); });
    const std::pair<const char*, Command> commands[] = {
        {"FilePrint", &CalWindow::_FilePrint_Action},
        {"ActionEditDate", &CalWindow::_ActionEditDate_Action},
        {"FilePageSetup", &CalWindow::_FilePageSetup_Action},
        {"ActionEditSpecial", &CalWindow::_ActionEditSpecial_Action},
        {"FileSave", &CalWindow::_FileSave_Action},
        {"FileOpen", &CalWindow::_FileOpen_Action},
        {"FileExportAsPict", &CalWindow::_FileExportAsPict_Action},
        {"FileExportAsHTML", &CalWindow::_FileExportAsHTML_Action},
        {"FileTranslations", &CalWindow::_FileTranslations_Action},
    };
    for (const auto& [name, command] : commands)
        menus::bindWindow(this, name, [this, command = command](int) { return (this->*command)(); });
    menus::bindWindow(this, "sub1", [this](int index) { return _sub1_Action(index); });
    menus::bindWindow(this, "FileExportAsText", [this](int) { return _FileExportAsText_Action(); });
}

void CalWindow::Event_EnableMenuItems()
{
    for (const char* name : kEnabledWhileInFront)
        menus::setEnabled(name, true);
}

// The dialogs and operations these commands lead to belong to the print, export, month file,
// day editing and translations windows; until a window exists its command does nothing.
bool CalWindow::_FilePrint_Action() { return false; }
bool CalWindow::_ActionEditDate_Action()
{
    EditDate::showFromMenu();
    return true;
}
bool CalWindow::_FilePageSetup_Action() { return false; }
bool CalWindow::_ActionEditSpecial_Action()
{
    EditSpecial::showDialog();
    return true;
}
bool CalWindow::_FileExportAsHTML_Action() { return false; }
bool CalWindow::_FileTranslations_Action() { return false; }
bool CalWindow::_FileExportAsText_Action() { return false; }

bool CalWindow::_sub1_Action(int index)
{
    MonthGrid::_sub1_Action(index);
    return index >= 0 && index <= 3;
}

// The quick flag colour submenu shows the calendar's flag colour names, the chosen one checked.
void CalWindow::quickFlagMenuChanged()
{
    for (int i = 0; i < 4; ++i) {
        const std::string& name = quickFlagNames[static_cast<std::size_t>(i)];
        if (!name.empty())
            menus::setLiteralText("sub1", i, name);
        menus::setChecked("sub1", i, i == quickFlagChecked);
    }
}
