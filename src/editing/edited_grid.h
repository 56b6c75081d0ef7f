#pragma once
// The month a day-editing dialog works on, handed to it when it is shown: the grid it edits and
// the calendar window that shows it, over which the dialog opens. The window owns the grid, so
// the grid is reached only while the window lives. The calendar and month the grid showed then
// are kept, so that a dialog never writes what was typed for one month into another.

#include <string>

#include <QPointer>
#include <QWidget>

class MonthGrid;

class EditedGrid {
public:
    EditedGrid() = default;
    EditedGrid(MonthGrid& grid, QWidget& window);

    // The grid while its window lives; nullptr otherwise.
    MonthGrid* grid() const { return window_ ? grid_ : nullptr; }
    QWidget* window() const { return window_.data(); }
    // Redraws the whole month after its cells changed.
    void redraw() const;
    // Whether the grid now shows another calendar or month than when this was made; if so the
    // user is told that nothing was changed, and the dialog writes nothing.
    bool movedAway() const;

private:
    MonthGrid* grid_ = nullptr;
    QPointer<QWidget> window_;
    std::string user_;
    int year_ = 0;
    int month_ = 0;
    std::string monthName_;
};
