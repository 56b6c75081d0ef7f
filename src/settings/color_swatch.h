#pragma once
// A colour swatch: shows one colour over its whole area, takes no keyboard focus, and reports
// a mouse press so its window can open the colour picker.

#include <functional>

#include <QColor>
#include <QWidget>

class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    ColorSwatch(QWidget* parent, const QString& name, int x, int y, int w, int h);

    QColor fill() const { return fill_; }
    // Repaints at once in the new colour.
    void setFill(const QColor& colour);
    // Whether there is a colour to show; a swatch without one stays unpainted.
    void setPainted(bool painted);

    std::function<void()> pressed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor fill_{0, 0, 0};
    bool painted_ = true;
};

// The system colour picker with the prompt both colour windows use; the picked colour, or
// nothing when the user cancels.
std::optional<QColor> pickSwatchColor(const QColor& start);
