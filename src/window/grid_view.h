#pragma once
// The calendar window's content: one widget that paints the month title, the two month
// buttons, the weekday headers, the grid lines and the 42 day cells from the window's grid.

#include <array>

#include <QWidget>

#include "render/cell_text.h"

class CalWindow;
class QPainter;

class GridView : public QWidget {
    Q_OBJECT
public:
    explicit GridView(CalWindow& window);

    // Everything the window shows, in window coordinates.
    void paintGrid(QPainter& painter) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Presses, drags and releases go to the window's handlers. Qt gives the second press of a
    // quick pair as a double-click event, which QWidget passes on as a press.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintTitle(QPainter& painter) const;
    CalWindow& window_;
    // Each day cell's text as last laid out, by CellIndex.
    mutable std::array<CellText, 43> cellText_;
};
