// Where the month title and the two month buttons lie in the strip above the grid.

#include "window/cal_window.h"

namespace {
constexpr int kButtonInset = 10;
}

QRect CalWindow::backButtonCanvas() const
{
    const int strip = grid_.Horz[0].Y1;
    const QSize size = backButtonFace.size();
    return QRect(kButtonInset, MonthGrid::toPixel(strip / 2.0 - size.height() / 2.0), size.width(), size.height());
}

QRect CalWindow::forwardButtonCanvas() const
{
    // Kept at the same distance from the right edge whatever the window's width.
    const int strip = grid_.Horz[0].Y1;
    const QSize size = forwardButtonFace.size();
    return QRect(gridWidth() - kButtonInset - size.width(), MonthGrid::toPixel(strip / 2.0 - size.height() / 2.0),
                 size.width(), size.height());
}

QRect CalWindow::monthNameCanvas() const
{
    const int width = gridWidth() - backButtonFace.width() - forwardButtonFace.width() - 2 * kButtonInset;
    return QRect(backButtonFace.width() + kButtonInset, 0, width, grid_.Horz[0].Y1);
}
