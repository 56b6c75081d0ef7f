/*
 * Checks what the calendar grid paints by grabbing the view into an image and reading its pixels.
 * Each window test sets up the model and window, shows it and then renders, taking positions from
 * the grid's own layout or from coordinates that fit a fixed content size. Lines and flat areas
 * are compared exactly, while text is judged by counting pixels near its colour, since smoothed
 * edges blend with the background. The last test checks text conversion and font choice without a
 * window.
 */
#include <QImage>

#include "render/grid_text.h"
#include "window/grid_view.h"
#include "window/appearance.h"
#include "window_test.h"

namespace {

// Pixels in r that are close to colour c.
int countNear(const QImage& image, const QRect& r, const QColor& c, int tolerance = 60)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // The differences of the three channels are added up: (230, 20, 10) against pure red
            // gives 25 + 20 + 10 = 55, which counts at the default 60. A tolerance of 0 asks for
            // the exact colour.
            if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) <= tolerance)
                ++n;
        }
    }
    return n;
}

class RenderTest : public WindowTest {
protected:
    QImage render(CalWindow& w)
    {
        return named<GridView>(w, "calendarGrid")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Must equal the colour strings the grid test sets, as pixels are compared with it exactly.
const QColor kPaper(250, 240, 230);
const QColor kLines(0, 0, 255);

} // namespace

TEST_F(RenderTest, GridIsDrawnFromTheModel)
{
    CalWindow& w = openCalendar("Anna"); // January 2024: days in cells 2 to 32, five rows
    setBackColor(w, "true-250-240-230");
    changeAllLineColor(w.grid(), "0-0-255");
    changeCalFontSize(w.grid(), 14);
    w.grid().flag(10, "255-0-0");
    w.show();
    w.setContentSize(700, 675);
    const QImage image = render(w);
    // The fixed coordinates below hold for this size alone; a device pixel ratio above 1 would
    // give a larger image.
    ASSERT_EQ(image.size(), QSize(700, 675));

    // Lines where the layout put them, background between them.
    EXPECT_EQ(image.pixelColor(100, 300), kLines);
    EXPECT_EQ(image.pixelColor(600, 300), kLines);
    EXPECT_EQ(image.pixelColor(50, 195), kLines);
    EXPECT_EQ(image.pixelColor(50, 51), kLines);
    EXPECT_EQ(image.pixelColor(150, 300), kPaper);
    EXPECT_EQ(image.pixelColor(699, 674), kPaper);

    // Day 10 (cell 11: column 4, row 2) is drawn in its flag colour; day 11 is not.
    const DayCell& flagged = w.grid().StaticText1[11];
    // Seven columns of 100 put the left line of column 4 at 300, and the text starts 2 further on.
    // Row 2 starts at the line at 195, and its text 1 below.
    EXPECT_EQ(flagged.Left, 302);
    EXPECT_EQ(flagged.Top, 196);
    EXPECT_GT(countNear(image, QRect(flagged.Left, flagged.Top, 30, 20), QColor(255, 0, 0)), 5);
    const DayCell& plain = w.grid().StaticText1[12];
    EXPECT_EQ(countNear(image, QRect(plain.Left, plain.Top, 30, 20), QColor(255, 0, 0)), 0);
    EXPECT_GT(countNear(image, QRect(plain.Left, plain.Top, 30, 20), QColor(0, 0, 0)), 5);
    // A neighbouring month's day in the muted grey.
    const DayCell& december = w.grid().StaticText1[1];
    EXPECT_GT(countNear(image, QRect(december.Left, december.Top, 40, 20), QColor(0x75, 0x77, 0x8A), 40), 5);
    // Lower in a cell there is nothing but paper.
    EXPECT_EQ(countNear(image, QRect(flagged.Left + 5, flagged.Top + 60, 80, 40), kPaper, 0), 80 * 40);

    // Headers, title and the two month buttons.
    EXPECT_GT(countNear(image, QRect(0, 55, 100, 18), QColor(0, 0, 0)), 10);
    EXPECT_GT(countNear(image, w.monthNameCanvas(), QColor(0, 0, 0)), 30);
    const QRect back = w.backButtonCanvas();
    const QRect forward = w.forwardButtonCanvas();
    EXPECT_EQ(back.left(), 10);
    // right() is the last column inside, so a margin of 10 in a width of 700 ends the button at
    // 689.
    EXPECT_EQ(forward.right(), 700 - 10 - 1);
    // Fewer than half the pixels being bare paper shows that a button was painted.
    EXPECT_LT(countNear(image, back, kPaper, 0), back.width() * back.height() / 2);
    EXPECT_LT(countNear(image, forward, kPaper, 0), forward.width() * forward.height() / 2);
}

TEST_F(RenderTest, TitleTakesTheFirstHeaderColour)
{
    CalWindow& w = openCalendar("Anna");
    app().prefs.WeekDayHeaderColor[0] = "255-0-0";
    w.show();
    const QImage image = render(w);
    EXPECT_GT(countNear(image, w.monthNameCanvas(), QColor(255, 0, 0)), 30);
}

TEST_F(RenderTest, NarrowWindowAndBackdrop)
{
    CalWindow& w = openCalendar("Anna");
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    w.showBackgroundPicture(picture, (home() / "green.png").string());
    w.show();
    w.setContentSize(380, 300);
    const QImage image = render(w);
    ASSERT_EQ(image.size(), QSize(380, 300));
    EXPECT_EQ(w.grid().WeekDay[1].Text, "Sun.");
    // The picture is 10 by 10, so green this far out shows that it is spread over the window.
    EXPECT_EQ(image.pixelColor(150, 280), QColor(0, 160, 0)); // the picture behind the grid
    // 380 does not divide evenly by seven, so the line's position is taken from the layout.
    EXPECT_EQ(image.pixelColor(w.grid().Vert[2].X1, 280), QColor(0, 0, 0));
}

TEST_F(RenderTest, MetalWindowIsTextured)
{
    CalWindow& w = openCalendar("Anna");
    w.setWindowToMetal(true);
    w.show();
    const QImage image = render(w);
    int distinct = 0;
    QColor previous;
    for (int y = 200; y < 260; ++y) {
        const QColor c = image.pixelColor(150, y);
        // Counts changes from one pixel to the next, not different colours. The first pixel counts
        // too, since a default QColor is invalid, so a flat background would give 1.
        if (c != previous)
            ++distinct;
        previous = c;
    }
    EXPECT_GT(distinct, 5);
}

TEST(GridText, StoredTextsAsDrawn)
{
    EXPECT_EQ(displayText("5\rTom && Ann\nlunch"), QStringLiteral("5\nTom & Ann\nlunch"));
    // A carriage return with a line feed makes one line break, not two.
    EXPECT_EQ(displayText("1\r\nx"), QStringLiteral("1\nx"));
    EXPECT_EQ(displayText("Gr\xC3\xBCn"), QStringLiteral("Gr\u00FCn"));
    EXPECT_EQ(gridFont("System", 9).pixelSize(), 9);
    // The families are compared with each other because the actual one depends on the machine.
    EXPECT_EQ(gridFont("system", 12).family(), gridFont("", 12).family());
}
