// File Save As and File Open of the calendar window.

#include "calendar/calendar_folders.h"
#include "calendar/file_types.h"
#include "calendar/month_file.h"
#include "framework/system_services.h"
#include "window/cal_window.h"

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
