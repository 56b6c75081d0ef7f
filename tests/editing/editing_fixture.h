#pragma once
// A calendar "Tester" with four flag colours and a shown month in a hidden calendar window,
// in a fresh home; the day-editing dialogs are driven on it with simulated input.

#include <array>
#include <string>

#include <QPoint>

#include "editing/edited_grid.h"
#include "framework/folder_item.h"
#include "support/app_home.h"

class CalWindow;
class QListWidget;
class QWidget;

class EditingTest : public AppHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows month m of year y with the week starting on weekday u (1 = Sunday).
    void showMonth(int y, int m, int u = 1);
    // The shown month as the calendar window hands it to the dialogs.
    EditedGrid editedMonth() const;
    // Text of the DayCell of day d of the shown month.
    std::string& dayText(int d);
    int cellOfDay(int d) const;
    // The MonthFile of the shown month.
    FolderItem monthFile() const;

    // A flag colour as the calendar keeps it: name, Chr(1), ColorString.
    static std::string userColour(const std::string& name, const std::string& colorString);
    // Red, Green, Blue and Gold.
    static std::array<std::string, 4> fourFlagColours();

    // Runs what is waiting: deferred deletes of closed dialogs, posted events.
    static void settle();
    static void click(QWidget* w);
    static void clickRow(QListWidget* list, int row);
    static void type(QWidget* w, const std::string& utf8);

    CalWindow* window = nullptr;
};
