#pragma once
// How many week rows a month takes in the grid: 4, 5 or 6, told from `whereToEnd`, the CellIndex
// just after the month's last day. The window's layout and the HTML page share it so that both
// show the same weeks.

inline int weekRows(int whereToEnd)
{
    if (whereToEnd > 36)
        return 6;
    return whereToEnd > 29 ? 5 : 4;
}
