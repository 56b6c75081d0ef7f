#include "render/painter_area.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

// A widget paints into its window's backing store (or the picture of a grab), placed there by
// the painter's transform: the device that counts is that one, not the widget.
const QPaintDevice& paintedDevice(const QPainter& g)
{
    const QPaintEngine* engine = g.paintEngine();
    return engine && engine->paintDevice() ? *engine->paintDevice() : *g.device();
}

} // namespace

QRectF deviceArea(const QPainter& g)
{
    const QPaintDevice& device = paintedDevice(g);
    return g.deviceTransform().inverted().mapRect(QRectF(0, 0, device.width(), device.height()));
}

QRectF visibleArea(const QPainter& g)
{
    QRectF area = deviceArea(g);
    // A widget's update paints only its own part of the backing store.
    if (const QPaintEngine* engine = g.paintEngine(); engine && !engine->systemClip().isEmpty())
        area &= g.deviceTransform().inverted().mapRect(QRectF(engine->systemClip().boundingRect()));
    return g.hasClipping() ? area.intersected(g.clipBoundingRect()) : area;
}
