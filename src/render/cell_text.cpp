#include "render/cell_text.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "framework/text.h"
#include "render/grid_text.h"
#include "render/painter_area.h"

namespace {

// The text as QPainter::drawText hands it to its layout: line breaks as line separators and
// tabs as blanks.
QString asLaidOut(QString shown)
{
    for (QChar& c : shown) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\t')
            c = u' ';
    }
    return shown;
}

} // namespace

CellText::CellText() = default;
CellText::~CellText() = default;

void CellText::draw(QPainter& painter, const QRect& cell, const std::string& stored, const QFont& font)
{
    if (!laidOut_ || cell.size() != size_ || font != font_ || !laidOutFrom(stored)) {
        font_ = font;
        size_ = cell.size();
        layOut(stored);
    }
    // Only the lines that reach the painter's device are drawn, a line's height to spare for
    // glyphs that reach past their line: a tall cell may hold far more.
    const QRectF visible = visibleArea(painter).translated(-cell.topLeft());
    if (overflows_) {
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
    }
    for (int i = 0; i < shownLines_; ++i) {
        const QTextLine line = layout_->lineAt(i);
        if (line.y() - line.height() > visible.bottom())
            break;
        if (line.y() + 2 * line.height() >= visible.top())
            line.draw(&painter, cell.topLeft());
    }
    if (overflows_)
        painter.restore();
}

bool CellText::laidOutFrom(const std::string& stored) const
{
    return whole_ ? stored == key_ : stored.starts_with(key_);
}

void CellText::layOut(const std::string& stored)
{
    laidOut_ = true;
    // A first cut a little past what shows: the lines that fit and one more (whose first word
    // settles the last break that shows), each a quarter longer than a run of average
    // characters. Narrow characters or a word that does not break need more, and get four times
    // as much until the lines that show are settled.
    const QFontMetricsF metrics(font_);
    const double lines = std::ceil(size_.height() / std::max(1.0, metrics.lineSpacing())) + 1;
    const double perLine = size_.width() / std::max(1.0, metrics.averageCharWidth()) * 1.25 + 4;
    auto bytes = static_cast<std::size_t>(lines * perLine);
    while (!layOutPrefix(stored, bytes, bytes >= stored.size()))
        bytes *= 4;
    whole_ = bytes >= stored.size();
    // The cut looks at the byte after it to stay on a character's start.
    key_.assign(stored, 0, whole_ ? stored.size() : bytes + 1);
}

bool CellText::layOutPrefix(const std::string& stored, std::size_t bytes, bool whole)
{
    const QString text = asLaidOut(displayText(whole ? stored : text::cutUtf8(stored, bytes)));
    layout_ = std::make_unique<QTextLayout>(text, font_);
    layout_->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout_->setTextOption(option);

    // Lines placed as drawText places them: on whole pixels, the leading between them, and no
    // more once one reaches the bottom of the cell.
    const double leading = QFontMetricsF(font_).leading();
    const double width = std::max(0, size_.width());
    double height = -leading;
    double widest = 0;
    bool full = false;
    shownLines_ = 0;
    layout_->beginLayout();
    for (;;) {
        QTextLine line = layout_->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        widest = std::max(widest, line.naturalTextWidth());
        ++shownLines_;
        if (height >= size_.height()) {
            full = true;
            break;
        }
    }
    // The last line that shows ends where it would in the whole text when the line after it
    // also ends inside the cut: its first word, which decided that break, is whole.
    bool settled = whole;
    if (full && !whole) {
        QTextLine next = layout_->createLine();
        if (next.isValid()) {
            next.setLineWidth(width);
            settled = next.textStart() + next.textLength() < text.size();
        }
    }
    layout_->endLayout();
    overflows_ = widest > size_.width() || height > size_.height();
    return settled;
}
