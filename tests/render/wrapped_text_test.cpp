// A day's text on the month page, laid out only as far down as the page shows, gives the very
// pixels its whole text gives.

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "render/grid_text.h"
#include "render/wrapped_text.h"

#include "day_texts.h"

namespace {

// The text drawn at (left, baseline) on a page of `page` pixels, scaled as a print is.
template <typename Draw>
QImage onPage(QSize page, double scale, Draw draw)
{
    QImage image(page, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    g.scale(scale, scale);
    g.setPen(Qt::black);
    draw(g);
    return image;
}

} // namespace

TEST(WrappedText, ADaysTextShowsTheSameAsItsWholeText)
{
    const QFont font = gridFont("System", 10);
    const QSize page(300, 240);
    for (const DayText& t : dayTexts()) {
        for (const int width : {87, 12, 0}) {
            const WrappedText wholeText(displayText(t.stored), font, width);
            for (const double scale : {1.0, 0.5}) {
                for (const double baseline : {20.0, 200.0, 600.0}) {
                    SCOPED_TRACE(std::string(t.name) + ", width " + std::to_string(width) + ", scale " +
                                 std::to_string(scale) + ", baseline " + std::to_string(baseline));
                    const double bottom = page.height() / scale;
                    const QImage whole = onPage(page, scale, [&](QPainter& g) { wholeText.draw(g, 3, baseline); });
                    const WrappedText cut = WrappedText::ofDay(t.stored, font, width, baseline, bottom);
                    EXPECT_EQ(onPage(page, scale, [&](QPainter& g) { cut.draw(g, 3, baseline); }), whole);
                }
            }
        }
    }
}

TEST(WrappedText, OnlyTheLinesThatCanShowAreLaidOut)
{
    const std::string stored = words(100 * 1024);
    const QFont font = gridFont("System", 10);
    const int all = WrappedText(displayText(stored), font, 87).lineCount();
    const int shown = WrappedText::ofDay(stored, font, 87, 20, 240).lineCount();
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 40);
    EXPECT_GT(all, 1000);
    EXPECT_EQ(WrappedText::ofDay(stored, font, 87, 20).lineCount(), all);
}
