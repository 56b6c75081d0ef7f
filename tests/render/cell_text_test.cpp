// A day cell's text drawn from its cut, cached layout gives the very pixels QPainter::drawText
// gives for the whole text, whatever the text and the cell.

#include <climits>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "render/cell_text.h"
#include "render/grid_text.h"

#include "day_texts.h"

namespace {

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage byDrawText(const std::string& stored, const QRect& cell, const QFont& font, QSize canvas)
{
    QImage image = blank(canvas);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, displayText(stored));
    return image;
}

QImage byCellText(CellText& text, const std::string& stored, const QRect& cell, const QFont& font, QSize canvas)
{
    QImage image = blank(canvas);
    QPainter p(&image);
    p.setPen(Qt::black);
    text.draw(p, cell, stored, font);
    return image;
}

} // namespace

TEST(CellText, DrawsWhatDrawTextDrawsOfTheWholeText)
{
    // The last two are a scrolled viewer: a cell far taller than the canvas, its top above it.
    const QRect cells[] = {QRect(3, 4, 87, 70), QRect(0, 0, 20, 200),      QRect(10, 10, 300, 14),
                           QRect(5, 5, 1, 1),   QRect(3, -130, 87, 1000000), QRect(3, -130, 87, INT_MAX / 4)};
    const QSize canvas(320, 220);
    for (const int size : {9, 16}) {
        const QFont font = gridFont("System", size);
        for (const DayText& t : dayTexts()) {
            for (const QRect& cell : cells) {
                SCOPED_TRACE(std::string(t.name) + " in " + std::to_string(cell.width()) + "x" +
                             std::to_string(cell.height()) + " at " + std::to_string(size));
                CellText text;
                const QImage expected = byDrawText(t.stored, cell, font, canvas);
                EXPECT_EQ(byCellText(text, t.stored, cell, font, canvas), expected);
                // Drawn again from the kept layout.
                EXPECT_EQ(byCellText(text, t.stored, cell, font, canvas), expected);
            }
        }
    }
}

TEST(CellText, ANewTextFontOrSizeIsLaidOutAgain)
{
    CellText text;
    const QRect cell(0, 0, 87, 70);
    const QSize canvas(100, 100);
    const QFont small = gridFont("System", 9);
    byCellText(text, "1\rfirst", cell, small, canvas);
    EXPECT_EQ(byCellText(text, "1\rsecond", cell, small, canvas), byDrawText("1\rsecond", cell, small, canvas));
    const QFont large = gridFont("System", 14);
    EXPECT_EQ(byCellText(text, "1\rsecond", cell, large, canvas), byDrawText("1\rsecond", cell, large, canvas));
    const QRect narrow(0, 0, 30, 70);
    EXPECT_EQ(byCellText(text, "1\rsecond", narrow, large, canvas), byDrawText("1\rsecond", narrow, large, canvas));

    // A long entry changed far past what shows, where it shows, or cut short.
    const std::string longEntry = words(100 * 1024);
    std::string changedLate = longEntry;
    changedLate.back() = '!';
    std::string changedEarly = longEntry;
    changedEarly[5] = 'Q';
    for (const std::string& next : {changedLate, changedEarly, longEntry.substr(0, 20), longEntry}) {
        byCellText(text, longEntry, cell, small, canvas);
        EXPECT_EQ(byCellText(text, next, cell, small, canvas), byDrawText(next, cell, small, canvas));
    }
}

namespace {

// The date info viewer's box: a widget inside its window, away from the window's corner, that
// draws a day's text into a cell as tall as the viewer's.
class TallCellBox : public QWidget {
public:
    TallCellBox(QWidget* window, bool byCellText) : QWidget(window), byCellText_(byCellText) {}
    std::string stored;
    int top = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        const QFont font = gridFont("System", 10);
        const QRect cell(0, top, width() - 16, INT_MAX / 4);
        if (byCellText_) {
            text_.draw(p, cell, stored, font);
        } else {
            p.setFont(font);
            p.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, displayText(stored));
        }
    }

private:
    bool byCellText_;
    CellText text_;
};

} // namespace

// Painted as part of its window (into the window's picture, not a picture of its own), the box
// shows what drawText shows, scrolled or not.
TEST(CellText, ATallCellInAWidgetShowsItsLinesWhereverTheWidgetLies)
{
    QWidget window;
    window.resize(400, 300);
    TallCellBox byCellText(&window, true);
    TallCellBox byDrawText(&window, false);
    byDrawText.setGeometry(0, 0, 88, 70);
    const std::string stored = "15\rDentist at ten\rBring the forms";
    for (const QPoint at : {QPoint(300, 200), QPoint(150, 0), QPoint(100, 100)}) {
        for (const int top : {12, -20}) {
            SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()) + " top " + std::to_string(top));
            byCellText.setGeometry(QRect(at, QSize(88, 70)));
            for (TallCellBox* box : {&byCellText, &byDrawText}) {
                box->stored = stored;
                box->top = top;
            }
            const QImage shown = window.grab().toImage();
            const QImage expected = shown.copy(byDrawText.geometry());
            QImage blankBox(expected.size(), expected.format());
            blankBox.fill(Qt::white);
            ASSERT_NE(expected, blankBox) << "drawText showed nothing to compare with";
            EXPECT_EQ(shown.copy(byCellText.geometry()), expected);
        }
    }
}
