#pragma once
// The month a day-editing dialog works on, handed to it when it is shown: the grid it edits and
// the calendar window that shows it, over which the dialog opens. The window owns the grid, so
// the grid is reached only while the window lives.

#include <QPointer>
#include <QWidget>

class MonthGrid;

class EditedGrid {
public:
    EditedGrid() = default;
    EditedGrid(MonthGrid& grid, QWidget& window) : grid_(&grid), window_(&window) {}

    // The grid while its window lives; nullptr otherwise.
    MonthGrid* grid() const { return window_ ? grid_ : nullptr; }
    QWidget* window() const { return window_.data(); }
    // Redraws the whole month after its cells changed.
    void redraw() const;

private:
    MonthGrid* grid_ = nullptr;
    QPointer<QWidget> window_;
};
