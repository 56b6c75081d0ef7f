#pragma once
// A picture with the two ways it can hide parts of itself: transparency (white is not drawn)
// and a grey-level mask (black drawn, white not drawn, greys partly).

#include <QImage>

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image) : image_(std::move(image)) {}

    const QImage& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    bool transparent = false;
    // Draws a mask picture in at (0, 0), at its own size.
    void drawMask(const QImage& mask);
    bool hasMask() const { return !mask_.isNull(); }

    // The picture as it is drawn: transparency and mask applied as alpha.
    QImage composed() const;

private:
    QImage image_;
    QImage mask_;
};
