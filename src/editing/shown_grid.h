#pragma once
// The month the day-editing dialogs work on: the calendar window's grid, and the window they
// open over. The calendar window registers itself; the dialogs know nothing more of it.

class MonthGrid;
class QWidget;

struct ShownGrid {
    MonthGrid* grid = nullptr;
    QWidget* window = nullptr;
};

// The window and its grid (one object seen two ways), or none.
void setShownGrid(QWidget* window, MonthGrid* grid);
// What was registered, while that window lives; nothing otherwise.
ShownGrid shownGrid();
// Redraws the whole shown month after its cells changed.
void redrawShownGrid(const ShownGrid& shown);
