#pragma once
// The calendar window: one month of the current calendar.

#include <string>

#include <QMainWindow>

#include "calendar/month_grid.h"
#include "framework/folder_item.h"

class QLabel;

class CalWindow : public QMainWindow, public MonthGrid {
    Q_OBJECT
public:
    explicit CalWindow(bool forPrinting = false);
    ~CalWindow() override;

    FolderItem picPath;
    bool backgroundHasPicture = false;
    bool isWindowMetal = false;

    // Loads App.date's month of the current calendar (its MonthFile, else its LegacyMonthFile,
    // else an empty month).
    void loadShownMonth();
    void openfileFromBytes(const std::string& fileName, const std::string& bytes);
    // Writes the shown month to the current calendar's MonthFile.
    void saveShownMonth();

    // Appearance setters.
    void changeCalFont(const std::string& font, int use);
    void changeCalFont(const std::string& font);
    void changeCalFontSize(int size);
    void changeAllLineColor(const std::string& colour);
    void setBackColor(const std::string& s);
    void changeWeekDayHeaderColor(int i, const std::string& colour);
    void changeDayHeaderFont(int i, const std::string& font, int use);
    void changeDayHeaderFont(int i, const std::string& font);
    void changeWeekDayHeaderFontSize(int i, int size);
    void changeDateColor(const std::string& colour);
    void setWindowToMetal(bool on);
    void setSubMenuColors();

    // Width, Height, Left and Top of the content area below the menu bar.
    QRect contentGeometry() const;
    void setContentSize(int width, int height);
    void setContentPosition(int left, int top);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refreshTitle();
    QLabel* title_ = nullptr;

    // ---- Menu commands and the window's menu update (cal_window_menus.cpp) ----
public:
    // Gives the window the menu bar and binds its commands by item name; doing it again
    // changes nothing.
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    // Each returns whether it handled the command.
    bool _FilePrint_Action();
    bool _ActionEditDate_Action();
    bool _FilePageSetup_Action();
    bool _ActionEditSpecial_Action();
    bool _FileSave_Action();
    bool _FileOpen_Action();
    bool _FileExportAsPict_Action();
    bool _FileExportAsHTML_Action();
    bool _FileTranslations_Action();
    bool _sub1_Action(int index);
    bool _FileExportAsText_Action();
};

// The one calendar window; made (hidden) when none exists.
CalWindow& calWindow();
CalWindow* existingCalWindow();
