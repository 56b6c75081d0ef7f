#include "editing/edited_grid.h"

#include "calendar/month_grid.h"

void EditedGrid::redraw() const
{
    if (MonthGrid* g = grid())
        g->gridChanged();
    if (window_)
        window_->update();
}
