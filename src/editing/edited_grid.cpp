/*
 * Records the user, year and month the grid shows at construction, so that a dialog can compare
 * them with the grid before it writes. The window pointer guards each use of the grid.
 */
#include "editing/edited_grid.h"

#include "calendar/calendar_folders.h"
#include "calendar/month_grid.h"
#include "framework/system_services.h"

EditedGrid::EditedGrid(MonthGrid& grid, QWidget& window) : grid_(&grid), window_(&window)
{
    const CalendarChoice& shown = grid.calendar();
    user_ = shown.user;
    if (shown.date) {
        year_ = shown.date->year;
        month_ = shown.date->month;
        monthName_ = shown.date->convertMonthToString();
    }
}

void EditedGrid::redraw() const
{
    if (MonthGrid* g = grid())
        g->gridChanged();
    if (window_)
        window_->update();
}

bool EditedGrid::movedAway() const
{
    const MonthGrid* g = grid();
    // False here means only that there is nothing to compare, so callers must still check grid()
    // for null.
    if (!g)
        return false;
    const CalendarChoice& shown = g->calendar();
    // A month_ of 0 means no date was shown at construction; still having none counts as
    // unchanged.
    if (shown.user == user_ && (shown.date ? shown.date->year == year_ && shown.date->month == month_ : month_ == 0))
        return false;
    const std::string whose =
        user_ == kProtectedUser ? std::string("a month file opened from outside") : "the calendar " + user_;
    services().message("This dialog was opened for " + monthName_ + " " + std::to_string(year_) + " of " + whose +
                       ", which is no longer shown. Nothing was changed.");
    return true;
}
