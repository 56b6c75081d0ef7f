/*
 * Supplies the month buttons' images. monthButtonPicture keeps four of them in a static array and
 * fills each on its first request through load, which takes the picture from the resources or has
 * drawnFace paint one. The kept image is returned by reference and stays valid until the program
 * ends.
 */
#include "window/month_buttons.h"

#include <array>
#include <optional>

#include <QPainter>
#include <QPainterPath>

#include "controls/pictures.h"
#include "framework/picture.h"

namespace {

QImage drawnFace(MonthButton which, bool pressed)
{
    QImage face(36, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the corners outside the rounded shape must be clear.
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, face.height());
    fill.setColorAt(0, pressed ? QColor(150, 156, 170) : QColor(246, 247, 250));
    fill.setColorAt(1, pressed ? QColor(110, 116, 130) : QColor(200, 204, 214));
    p.setPen(QPen(QColor(96, 102, 118), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, face.width() - 1, face.height() - 1), 8, 8);

    QPainterPath arrow;
    const double cx = face.width() / 2.0, cy = face.height() / 2.0;
    // Mirrors the arrow about the centre: with cx at 18, Back has its tip at 12 and its base at
    // 23, Forward at 24 and 13.
    const double dx = which == MonthButton::Back ? -1 : 1;
    arrow.moveTo(cx + 6 * dx, cy);
    arrow.lineTo(cx - 5 * dx, cy - 8);
    arrow.lineTo(cx - 5 * dx, cy + 8);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(250, 250, 250) : QColor(52, 58, 74));
    p.drawPath(arrow);
    return face;
}

QImage load(MonthButton which, bool pressed)
{
    Picture* picture = which == MonthButton::Back ? (pressed ? pictures::BackButtonpressed() : pictures::BackButton())
                                                  : (pressed ? pictures::ForwardButtonpressed() : pictures::ForwardButton());
    if (!picture)
        return drawnFace(which, pressed);
    // The pressed forms take the button mask when they are shown; the normal ones have it.
    if (pressed && !picture->hasMask()) {
        // Both buttons take this one mask; when it is missing, the picture is composed without it.
        if (Picture* mask = pictures::BackButtonMask())
            picture->drawMask(mask->image());
    }
    return picture->composed();
}

} // namespace

const QImage& monthButtonPicture(MonthButton which, bool pressed)
{
    // Each face is loaded when it is first shown: the pressed ones only once a button is pressed.
    static std::array<std::optional<QImage>, 4> faces;
    // Back uses slots 0 and 1, Forward 2 and 3, the pressed face second.
    std::optional<QImage>& face = faces[(which == MonthButton::Forward ? 2 : 0) + (pressed ? 1 : 0)];
    if (!face)
        face = load(which, pressed);
    return *face;
}
