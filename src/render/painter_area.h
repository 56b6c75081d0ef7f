#pragma once
// Where a painter's drawing can land, in the painter's own coordinates (its transform undone):
// a renderer skips what falls outside.

#include <QRectF>

class QPainter;

// The whole of the painter's device.
QRectF deviceArea(const QPainter& g);
// The part of it being painted: within the system's clip (a widget's update) and the painter's.
QRectF visibleArea(const QPainter& g);
