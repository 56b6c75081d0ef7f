/*
 * A plain coloured rectangle that hands mouse presses to a callback set by its owner. Hiding the
 * colour with setPainted keeps it stored for later.
 */
#include "settings/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "framework/system_services.h"

ColorSwatch::ColorSwatch(QWidget* parent, const QString& name, int x, int y, int w, int h) : QWidget(parent)
{
    setObjectName(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(x, y, w, h);
}

void ColorSwatch::setFill(const QColor& colour)
{
    fill_ = colour;
    painted_ = true;
    // Paints at once instead of waiting for the event loop, as update would.
    repaint();
}

void ColorSwatch::setPainted(bool painted)
{
    painted_ = painted;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    if (!painted_)
        return;
    QPainter p(this);
    p.fillRect(rect(), fill_);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // The callback is optional; without one the press is still accepted.
    if (pressed)
        pressed();
}

std::optional<QColor> pickSwatchColor(const QColor& start) { return services().pickColor(start, "Select New Color"); }
