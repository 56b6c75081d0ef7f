// The calendar window's menu commands (File Save As and File Open among them) and its part of
// the menu update.

#include <utility>

#include "calendar/calendar_folders.h"
#include "calendar/file_types.h"
#include "calendar/month_file.h"
#include "calendar/translations_file.h"
#include "controls/menu_bar.h"
#include "controls/menu_items.h"
#include "editing/edit_date.h"
#include "editing/edit_special.h"
#include "framework/menu_registry.h"
#include "framework/system_services.h"
#include "settings/translations_window.h"
#include "window/cal_window.h"

namespace {

// Nothing else enables these: they are available only while the calendar window is in front.
const menus::ItemName kEnabledWhileInFront[] = {
    cmd::ActionChangeMonth, cmd::ActionEditDate, cmd::AppleAboutTibbet, cmd::FilePageSetup,
    cmd::FilePrint, cmd::ActionEditSpecial, cmd::ActionClearCalendar, cmd::FileChangeUser,
    cmd::EditEditFlagColors, cmd::EditQuickFlagColor, cmd::sub1, cmd::FileSave,
    cmd::FileOpen, cmd::FileExportAsPict, cmd::FileExportAsHTML, cmd::FileExportAsText,
};

using Command = bool (CalWindow::*)();

// The shown month saved under the names in effect before they change, so its entries are
// found under the old name; nothing to save without a calendar window.
bool saveForRenaming(CalWindow* window)
{
    return !window || !window->isVisible() || window->saveShownMonth();
}

// The calendar window takes the names now in effect: the shown month is looked up again under
// its new name (unless its save failed, which would drop its unsaved entries), the headers are
// renamed and the title shows the new month name. No window is made for it.
void takeNewNames(CalWindow* window, bool reloadMonth)
{
    MonthGrid* grid = window ? &window->grid() : nullptr;
    const CalendarClass* date = grid ? grid->calendar().date.get() : nullptr;
    if (!date)
        return;
    if (reloadMonth) {
        if (const auto name = MonthFile::fileName(date->convertMonthToString(), date->year);
            name && !grid->openIfFileExists(*name))
            (void)grid->openIfFileExists(name->substr(0, name->size() - 4)); // neither: the month stays
    }
    grid->setWeekDayNames();
    grid->gridChanged();
}

} // namespace

void CalWindow::AddMenuHandlers()
{
    Menu::instance().attachTo(this);
    menus::setWindowUpdate(this, [this] { Event_EnableMenuItems(); });
    const std::pair<menus::ItemName, Command> commands[] = {
        {cmd::FilePrint, &CalWindow::_FilePrint_Action},
        {cmd::ActionEditDate, &CalWindow::_ActionEditDate_Action},
        {cmd::FilePageSetup, &CalWindow::_FilePageSetup_Action},
        {cmd::ActionEditSpecial, &CalWindow::_ActionEditSpecial_Action},
        {cmd::FileSave, &CalWindow::_FileSave_Action},
        {cmd::FileOpen, &CalWindow::_FileOpen_Action},
        {cmd::FileExportAsPict, &CalWindow::_FileExportAsPict_Action},
        {cmd::FileExportAsHTML, &CalWindow::_FileExportAsHTML_Action},
        {cmd::FileExportAsText, &CalWindow::_FileExportAsText_Action},
        {cmd::FileTranslations, &CalWindow::_FileTranslations_Action},
    };
    for (const auto& [name, command] : commands)
        menus::bindWindow(this, name, [this, command = command](int) { return (this->*command)(); });
    menus::bindWindow(this, cmd::sub1, [this](int index) { return _sub1_Action(index); });
}

void CalWindow::Event_EnableMenuItems()
{
    for (const menus::ItemName name : kEnabledWhileInFront)
        menus::setEnabled(name, true);
}

// The dialogs and operations these commands lead to belong to the print, export, month file,
// day editing and translations windows; until a window exists its command does nothing.
bool CalWindow::_ActionEditDate_Action()
{
    EditDate::showFromMenu(EditedGrid(grid_, *this));
    return true;
}
bool CalWindow::_ActionEditSpecial_Action()
{
    EditSpecial::showDialog(EditedGrid(grid_, *this));
    return true;
}
bool CalWindow::_FileTranslations_Action()
{
    TranslationsWindow::instance([this] {
        CalendarChoice& shown = grid_.calendar();
        if (!shown.date)
            shown.date = std::make_unique<CalendarClass>();
        // The window that is open when the names change, which need not be this one.
        const CalWindowOwner* owner = &context_.owner;
        return TranslationsWindow::Context{*shown.date,
                                           dataFolder().child(TranslationsFile::kFileName),
                                           [owner] { return saveForRenaming(owner->existingCalWindow()); },
                                           [owner](bool reloadMonth) {
                                               takeNewNames(owner->existingCalWindow(), reloadMonth);
                                           },
                                           [&shown] { return userFolder(shown.user); },
                                           shown.translationsLeftAlone};
    });
    return true;
}

bool CalWindow::_sub1_Action(int index)
{
    grid_._sub1_Action(index);
    return index >= 0 && index <= 3;
}

// The quick flag colour submenu shows the calendar's flag colour names, the chosen one checked.
void CalWindow::quickFlagMenuChanged()
{
    for (int i = 0; i < 4; ++i) {
        if (const auto& name = grid_.quickFlagNames[static_cast<std::size_t>(i)])
            menus::setLiteralText(cmd::sub1, i, *name);
        menus::setChecked(cmd::sub1, i, i == grid_.quickFlagChecked);
    }
}

bool CalWindow::_FileSave_Action()
{
    std::string proposed;
    if (const CalendarClass* date = grid_.calendar().date.get())
        proposed = MonthFile::fileName(date->convertMonthToString(), date->year).value_or(std::string());
    const auto chosen = services().saveFile(proposed, fileDialogTypes({FileTypes::pCalendar}));
    // Cancelling does not cancel the save: the shown month then goes to its own month file.
    FolderItem file = chosen ? FolderItem(*chosen) : FolderItem();
    (void)grid_.save(&file); // a failed save has told the user why
    return false;
}

bool CalWindow::_FileOpen_Action()
{
    // The protected month is not saved first: its folder is emptied by the open. A month whose
    // save failed is not left (the user has been told why).
    if (isCalendarName(grid_.calendar().user) && !grid_.autosave())
        return false;
    // "text" admits any file: a month file saved under a name without ".tib" is known by its
    // content.
    const auto chosen = services().openFile(fileDialogTypes({FileTypes::pCalendar, FileTypes::text}));
    if (chosen)
        context_.owner.openDocument(FolderItem(*chosen));
    return false;
}
