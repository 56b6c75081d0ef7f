/*
 * Tiles a window's background with a small generated metal texture through its palette, or resets
 * the palette to take it away.
 */
#include "window/metal_look.h"

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include "framework/system_version.h"

namespace {

// Brushed metal: a soft vertical gradient crossed by faint horizontal streaks.
QPixmap metalTexture()
{
    static const QPixmap texture = [] {
        QImage image(128, 128, QImage::Format_RGB32);
        // The fixed seed gives the same streaks in each run, from -4 to 4 per row.
        unsigned seed = 12345;
        for (int y = 0; y < image.height(); ++y) {
            seed = seed * 1103515245u + 12345u;
            const int streak = static_cast<int>((seed >> 16) % 9) - 4;
            // Falls from 214 in the top row to 191 in the last (127 * 24 / 128 = 23), so the sums
            // below stay well within 0 to 255.
            const int base = 214 - y * 24 / image.height();
            for (int x = 0; x < image.width(); ++x) {
                const int v = base + streak + ((x * 7 + y * 3) % 5 == 0 ? 2 : 0);
                image.setPixel(x, y, qRgb(v - 4, v - 2, v + 2));
            }
        }
        return QPixmap::fromImage(image);
    }();
    return texture;
}

} // namespace

void setWindowToMetal(QWidget* window, bool on)
{
    if (!window || kSystemVersion < 1020)
        return;
    if (on) {
        QPalette palette = window->palette();
        palette.setBrush(QPalette::Window, QBrush(metalTexture()));
        window->setPalette(palette);
    } else {
        // An empty palette drops every colour set on the window, not just the metal brush.
        window->setPalette(QPalette());
    }
}
