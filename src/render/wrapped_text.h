#pragma once
// Text as the month page draws it: laid out in lines no wider than a width (0: unwrapped),
// breaking at word boundaries or, for a word too long for a line, anywhere, each line below
// the one before. A day's text is not clipped to its cell on the page, but nothing below the
// page can show, so a long entry is laid out only as far down as the page reaches.

#include <limits>
#include <memory>
#include <string>

#include <QString>

class QFont;
class QPainter;
class QTextLayout;

class WrappedText {
public:
    // All of `text`.
    WrappedText(const QString& text, const QFont& font, int wrapWidth);
    // The lines of `stored` (a DayCell's text) that reach above `bottom` when drawn with the
    // first line's baseline at `baseline`, and the line after them; the same lines as the
    // whole text gives.
    static WrappedText ofDay(const std::string& stored, const QFont& font, int wrapWidth, double baseline,
                             double bottom = std::numeric_limits<double>::infinity());

    WrappedText(WrappedText&&) noexcept;
    ~WrappedText();

    double height() const;
    // Draws with the first line's baseline at `baseline`.
    void draw(QPainter& g, double left, double baseline) const;
    int lineCount() const;

private:
    WrappedText() = default;
    // Lays `text` out until a line's top reaches `bottom`; false when that line could still
    // change with text that `text` lacks (it ends at the end of a cut).
    bool layOut(const QString& text, const QFont& font, int wrapWidth, double baseline, double bottom, bool whole);

    std::unique_ptr<QTextLayout> layout_;
};
