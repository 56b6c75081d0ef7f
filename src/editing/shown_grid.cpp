/*
 * Holds one window and grid pair for the whole program; each setShownGrid call replaces it. The
 * QPointer becomes null when the window is destroyed, and shownGrid then withholds the plain grid
 * pointer too.
 */
#include "editing/shown_grid.h"

#include <QPointer>
#include <QWidget>

#include "calendar/month_grid.h"

namespace {

struct Registered {
    QPointer<QWidget> window;
    MonthGrid* grid = nullptr;
};

Registered& registered()
{
    static Registered r;
    return r;
}

} // namespace

void setShownGrid(QWidget* window, MonthGrid* grid)
{
    registered().window = window;
    registered().grid = grid;
}

ShownGrid shownGrid()
{
    const Registered& r = registered();
    if (!r.window)
        return {};
    return {r.grid, r.window.data()};
}

void redrawShownGrid(const ShownGrid& shown)
{
    if (shown.grid)
        shown.grid->gridChanged();
    if (shown.window)
        shown.window->update();
}
