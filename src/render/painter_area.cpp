#include "render/painter_area.h"

#include <QPaintDevice>
#include <QPainter>

QRectF deviceArea(const QPainter& g)
{
    const QPaintDevice* device = g.device();
    return g.deviceTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
}

QRectF visibleArea(const QPainter& g)
{
    const QRectF area = deviceArea(g);
    return g.hasClipping() ? area.intersected(g.clipBoundingRect()) : area;
}
