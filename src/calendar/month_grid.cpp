#include "calendar/month_grid.h"

MonthGrid::MonthGrid() = default;
