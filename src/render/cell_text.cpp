#include "render/cell_text.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "framework/text.h"
#include "render/grid_text.h"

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
    if (!laidOut_ || cell.size() != size_ || font != font_ || stored != stored_) {
        stored_ = stored;
        font_ = font;
        size_ = cell.size();
        layOut();
    }
    if (overflows_) {
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
    }
    for (int i = 0; i < shownLines_; ++i)
        layout_->lineAt(i).draw(&painter, cell.topLeft());
    if (overflows_)
        painter.restore();
}

void CellText::layOut()
{
    laidOut_ = true;
    // A first cut with room to spare: the lines that fit, each as long as the widest run of
    // average characters, twice over. Text that does not break (a long word) needs more.
    const QFontMetricsF metrics(font_);
    const double lines = std::ceil(size_.height() / std::max(1.0, metrics.lineSpacing())) + 2;
    const double perLine = size_.width() / std::max(1.0, metrics.averageCharWidth()) + 8;
    auto bytes = static_cast<std::size_t>(lines * perLine * 2);
    while (!layOutPrefix(bytes, bytes >= stored_.size()))
        bytes *= 4;
}

bool CellText::layOutPrefix(std::size_t bytes, bool whole)
{
    const QString text = asLaidOut(displayText(whole ? stored_ : text::cutUtf8(stored_, bytes)));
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
