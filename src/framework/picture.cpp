/*
 * Keeps a grey mask beside the image and turns it, with the white-is-transparent flag, into alpha
 * only when composed() is called.
 */
#include "framework/picture.h"

#include <QPainter>

void Picture::drawMask(const QImage& mask)
{
    if (mask_.isNull()) {
        mask_ = QImage(image_.size(), QImage::Format_Grayscale8);
        // Black hides nothing, so whatever a smaller mask picture leaves uncovered stays visible.
        mask_.fill(Qt::black);
    }
    QPainter p(&mask_);
    p.drawImage(0, 0, mask);
}

QImage Picture::composed() const
{
    QImage out = image_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* maskLine = mask_.isNull() ? nullptr : mask_.constScanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            int alpha = 255;
            if (transparent && (line[x] & 0xFFFFFF) == 0xFFFFFF)
                alpha = 0;
            // A mask grey of 128 turns alpha 255 into 127; an alpha already 0 stays 0.
            if (maskLine && x < mask_.width())
                alpha = alpha * (255 - maskLine[x]) / 255;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    return out;
}
