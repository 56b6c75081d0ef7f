#include "render/wrapped_text.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "framework/text.h"
#include "render/grid_text.h"

WrappedText::WrappedText(const QString& text, const QFont& font, int wrapWidth)
{
    layOut(text, font, wrapWidth, 0, std::numeric_limits<double>::infinity(), true);
}

WrappedText::WrappedText(WrappedText&&) noexcept = default;
WrappedText::~WrappedText() = default;

WrappedText WrappedText::ofDay(const std::string& stored, const QFont& font, int wrapWidth, double baseline,
                               double bottom)
{
    WrappedText w;
    // A first cut with room to spare for the lines down to `bottom` and the one after; a cut
    // too short for them is made four times longer until they no longer depend on it.
    const QFontMetricsF metrics(font);
    const double lines = std::max(0.0, bottom - baseline) / std::max(1.0, metrics.height()) + 3;
    const double perLine = wrapWidth > 0 ? wrapWidth / std::max(1.0, metrics.averageCharWidth()) * 1.25 + 4 : 256;
    auto bytes = static_cast<std::size_t>(std::min(lines * perLine, 1e15));
    for (;; bytes *= 4) {
        const bool whole = bytes >= stored.size();
        const QString text = displayText(whole ? stored : text::cutUtf8(stored, bytes));
        if (w.layOut(text, font, wrapWidth, baseline, bottom, whole))
            return w;
    }
}

bool WrappedText::layOut(const QString& text, const QFont& font, int wrapWidth, double baseline, double bottom,
                         bool whole)
{
    layout_ = std::make_unique<QTextLayout>(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout_->setTextOption(option);
    layout_->beginLayout();
    double y = 0;
    double top = 0; // of the first line on the page
    bool settled = whole;
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1e6);
        line.setPosition(QPointF(0, y));
        if (y == 0)
            top = baseline - line.ascent();
        // A line that starts below `bottom` cannot show; it is kept only to tell whether the
        // lines above it are settled: they are when it ends inside the cut.
        if (top + y >= bottom) {
            settled = whole || line.textStart() + line.textLength() < layout_->text().size();
            break;
        }
        y += line.height();
    }
    layout_->endLayout();
    return settled;
}

double WrappedText::height() const { return layout_->lineCount() ? layout_->boundingRect().height() : 0; }

int WrappedText::lineCount() const { return layout_->lineCount(); }

void WrappedText::draw(QPainter& g, double left, double baseline) const
{
    if (layout_->lineCount())
        layout_->draw(&g, QPointF(left, baseline - layout_->lineAt(0).ascent()));
}
