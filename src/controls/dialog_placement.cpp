/*
 * Centres the dialog's frame on the window's frame, then clamps it to the screen's available area.
 */
#include "controls/dialog_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOverWindow(QWidget& dialog, const QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    QRect place(QPoint(), dialog.frameGeometry().size());
    place.moveCenter(window->frameGeometry().center());
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect a = screen->availableGeometry();
        // std::clamp needs its upper bound at or above the lower: a dialog 1200 wide on a screen 0
        // to 999 gives max(0, -200) = 0.
        place.moveLeft(std::clamp(place.left(), a.left(), std::max(a.left(), a.right() + 1 - place.width())));
        place.moveTop(std::clamp(place.top(), a.top(), std::max(a.top(), a.bottom() + 1 - place.height())));
    }
    dialog.move(place.topLeft());
}
