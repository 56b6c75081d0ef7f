#include <cstdlib>

#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "cell_input_fixture.h"
#include "render/grid_text.h"

namespace {

class DateInfoViewerTest : public CellInputTest {
protected:
    void SetUp() override
    {
        CellInputTest::SetUp();
        app().prefs.dateInfoViewerIsEnabled = true;
    }

    bool viewerOpen() const
    {
        const QWidget* canvas = named<QWidget>(*window, "dateInfoCanvas");
        return canvas->x() > 0 || canvas->y() > 0;
    }

    // The box as it is drawn now.
    QWidget* canvas() const { return named<QWidget>(*window, "dateInfoCanvas"); }
    QImage box() const { return canvas()->grab().toImage(); }
    // The box where it lies over the grid: as the window renders it, and as it is on the screen.
    QRect boxInWindow() const { return QRect(canvas()->mapTo(window, QPoint(0, 0)), canvas()->size()); }
    QImage boxRenderedInWindow() const { return window->grab().toImage().copy(boxInWindow()); }
    QImage boxOnScreen() const
    {
        window->repaint();
        return window->screen()->grabWindow(window->winId()).toImage().copy(boxInWindow());
    }

    void wheel(QWidget* over, int angleDelta)
    {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    }

    void pressBox(Qt::MouseButton button = Qt::LeftButton)
    {
        click(named<QWidget>(*window, "dateInfoCanvas")->geometry().center(), button);
    }

    // Opens the box over day d from scratch.
    void openOver(int d)
    {
        if (viewerOpen())
            pressBox();
        click(centreOfDay(d));
        ASSERT_TRUE(viewerOpen());
    }

    int lineHeight() const
    {
        return QFontMetrics(gridFont("System", window->grid().StaticText1[cellOfDay(15)].TextSize)).lineSpacing();
    }
};

bool hasPixel(const QImage& image, const std::function<bool(QColor)>& test)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

} // namespace

TEST_F(DateInfoViewerTest, LiesOverThePressedDay)
{
    dayCell(15).Text = "15\nDentist";
    click(centreOfDay(15));
    const QRect cell = cellRect(cellOfDay(15));
    EXPECT_EQ(named<QWidget>(w(), "dateInfoCanvas")->geometry(),
              QRect(cell.left() - 1, cell.top(), cell.width() - 15, cell.height()));
    EXPECT_EQ(named<QScrollBar>(w(), "dateInfoScrollBar")->geometry(),
              QRect(cell.right() - 15, cell.top(), 16, cell.height() + 1));
    EXPECT_EQ(named<QPushButton>(w(), "editButton")->geometry(), QRect(cell.right() - 40, cell.top(), 25, 15));
    EXPECT_TRUE(named<QScrollBar>(w(), "dateInfoScrollBar")->isVisible());
    EXPECT_TRUE(named<QPushButton>(w(), "editButton")->isVisible());
    EXPECT_EQ(named<QScrollBar>(w(), "dateInfoScrollBar")->focusPolicy(), Qt::NoFocus);
    // The range is the height of the two lines.
    EXPECT_GE(named<QScrollBar>(w(), "dateInfoScrollBar")->maximum(), 2 * lineHeight() - 2);
    EXPECT_LE(named<QScrollBar>(w(), "dateInfoScrollBar")->maximum(), 3 * lineHeight());
    EXPECT_EQ(named<QScrollBar>(w(), "dateInfoScrollBar")->value(), 0);
    EXPECT_EQ(editedDay(), 0);
    // The Edit button opens the day shown, and the box stays.
    QTest::mouseClick(named<QPushButton>(w(), "editButton"), Qt::LeftButton);
    EXPECT_EQ(editedDay(), 15);
    EXPECT_TRUE(viewerOpen());
}

TEST_F(DateInfoViewerTest, OpensOnlyInAWindowOfAtLeast501By401)
{
    struct Row {
        QSize size;
        bool opens;
    };
    const Row rows[] = {{{500, 443}, false}, {{625, 400}, false}, {{501, 401}, true}, {{625, 443}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.size.width()) + "x" + std::to_string(row.size.height()));
        w().setContentSize(row.size.width(), row.size.height());
        ASSERT_EQ(QSize(w().contentGeometry().width(), w().contentGeometry().height()), row.size);
        click(centreOfDay(15));
        EXPECT_EQ(viewerOpen(), row.opens);
    }
}

TEST_F(DateInfoViewerTest, OpensNotForAContextualClickNorWhenSwitchedOff)
{
    click(centreOfDay(15), Qt::RightButton);
    EXPECT_FALSE(viewerOpen());
    EXPECT_TRUE(named<QMenu>(w(), "conMenu")->isVisible());
    named<QMenu>(w(), "conMenu")->hide();
    app().prefs.dateInfoViewerIsEnabled = false;
    click(centreOfDay(15));
    EXPECT_FALSE(viewerOpen());
}

TEST_F(DateInfoViewerTest, APressOnTheBoxClosesItAndDoesNothingElse)
{
    click(centreOfDay(15));
    const QPoint pressed = w().pressState().position;
    pressBox();
    EXPECT_FALSE(viewerOpen());
    EXPECT_EQ(w().pressState().position, pressed);
    EXPECT_EQ(named<QPushButton>(w(), "editButton")->pos(), QPoint(-500, -500));
    EXPECT_EQ(editedDay(), 0);

    // A contextual press on the box goes on to the window: the menu opens for the day under it.
    click(centreOfDay(15));
    pressBox(Qt::RightButton);
    EXPECT_EQ(w().pressState().position, named<QWidget>(w(), "dateInfoCanvas")->geometry().center());
    EXPECT_TRUE(viewerOpen());
    EXPECT_TRUE(named<QMenu>(w(), "conMenu")->isVisible());
    named<QMenu>(w(), "conMenu")->hide();
}

// The second press of a quick pair reaches the box as Qt's double-click event: it is a press
// on the box like any other.
TEST_F(DateInfoViewerTest, TheSecondPressOfADoubleClickClosesTheBox)
{
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       named<GridView>(w(), "calendarGrid")->mapTo(window, centreOfDay(15)));
    settle();
    EXPECT_FALSE(viewerOpen());
    EXPECT_EQ(editedDay(), 0);
}

TEST_F(DateInfoViewerTest, HidesItselfWhereNoDayOfTheMonthIsUnderThePress)
{
    click(cellRect(1).center()); // 31 December: laid out, then hidden by its paint
    EXPECT_TRUE(waitFor([&] { return named<QWidget>(w(), "dateInfoCanvas")->pos() == QPoint(-1000, -1000); }));
    EXPECT_FALSE(named<QScrollBar>(w(), "dateInfoScrollBar")->isVisible());
    EXPECT_FALSE(named<QPushButton>(w(), "editButton")->isVisible());

    // Open over a day, then a press on the title: the box goes at its next paint.
    click(centreOfDay(15));
    settle();
    EXPECT_TRUE(viewerOpen());
    click(w().monthNameCanvas().center());
    EXPECT_TRUE(waitFor([&] { return !viewerOpen(); }));

    // A contextual press on another day leaves the box over day 15 showing nothing of day 20.
    click(centreOfDay(15));
    settle();
    click(centreOfDay(20), Qt::RightButton);
    named<QMenu>(w(), "conMenu")->hide();
    EXPECT_TRUE(waitFor([&] { return !viewerOpen(); }));
}

TEST_F(DateInfoViewerTest, TheWheelScrollsByLinesWithinTheRange)
{
    dayCell(15).Text = "15\rone\rtwo\rthree\rfour\rfive\rsix\rseven";
    openOver(15);
    QScrollBar* bar = named<QScrollBar>(w(), "dateInfoScrollBar");
    const int max = bar->maximum();
    ASSERT_GT(max, 5 * lineHeight());

    wheel(named<QWidget>(w(), "dateInfoCanvas"), -120); // one notch towards the user: down a line
    EXPECT_EQ(bar->value(), lineHeight());
    EXPECT_EQ(w().viewerScroll().deltaScrollChange, -lineHeight());
    wheel(named<QScrollBar>(w(), "dateInfoScrollBar"), -60); // half notches add up
    wheel(named<QScrollBar>(w(), "dateInfoScrollBar"), -60);
    EXPECT_EQ(bar->value(), 2 * lineHeight());
    wheel(named<QWidget>(w(), "dateInfoCanvas"), 120 * 10);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w().viewerScroll().deltaScrollChange, 0);
    wheel(named<QWidget>(w(), "dateInfoCanvas"), -120 * 100);
    EXPECT_EQ(bar->value(), max);
    EXPECT_EQ(w().viewerScroll().deltaScrollChange, -max);
    // At the end of the range the whole text has left the box.
    const QImage scrolledAway = box();
    EXPECT_FALSE(hasPixel(scrolledAway, [](QColor c) { return c != Qt::white; }));

    // Opened again, the box starts unscrolled.
    openOver(15);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w().viewerScroll().deltaScrollChange, 0);
    EXPECT_EQ(w().viewerScroll().prevScrollValue, 0);
    EXPECT_TRUE(hasPixel(box(), [](QColor c) { return c != Qt::white; }));
}

TEST_F(DateInfoViewerTest, DrawsTheTextPlainInTheDaysColour)
{
    // A stored "&&" is a typed "&".
    dayCell(15).Text = "15\rTom&&Jerry";
    openOver(15);
    const QImage doubled = box();
    dayCell(15).Text = "15\nTom&Jerry";
    openOver(15);
    EXPECT_EQ(box(), doubled);
    dayCell(15).Text = "15\rTom&&&&Jerry";
    openOver(15);
    EXPECT_NE(box(), doubled);

    const auto reddish = [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
    const auto bluish = [](QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; };
    app().prefs.currentFontColor = "0-0-255";
    app().prefs.hasCurrentFontcolor = true;
    w().grid().changeDateColor(w().grid().dateColorString());
    dayCell(15).Text = "15\r<b>WWWW</b>";
    openOver(15);
    EXPECT_TRUE(hasPixel(box(), bluish));
    EXPECT_FALSE(hasPixel(box(), reddish));
    w().grid().flag(15, "255-0-0");
    openOver(15);
    EXPECT_TRUE(hasPixel(box(), reddish));
    EXPECT_FALSE(hasPixel(box(), bluish));
}

// What the user sees: each line of a three-line day in the box, in the day's colour, on the
// screen, in a picture of the window and in one of the box alone.
TEST_F(DateInfoViewerTest, ShowsEachLineOfTheDay)
{
    dayCell(15).Text = "15\rDentist\rMMMM";
    openOver(15);
    const QColor ink = dayCell(15).TextColor;
    const auto inked = [&ink](QColor c) {
        return c != Qt::white && std::abs(c.red() - ink.red()) < 64 && std::abs(c.green() - ink.green()) < 64 &&
               std::abs(c.blue() - ink.blue()) < 64;
    };
    const QFontMetrics metrics(gridFont("System", dayCell(15).TextSize));
    const int top = metrics.lineSpacing() - 2 - metrics.ascent();
    const int textWidth =
        named<QWidget>(w(), "dateInfoCanvas")->width() - named<QScrollBar>(w(), "dateInfoScrollBar")->width();
    const std::pair<const char*, QImage> images[] = {
        {"on the screen", boxOnScreen()}, {"rendered in the window", boxRenderedInWindow()}, {"alone", box()}};
    for (const auto& [how, image] : images) {
        for (int line = 0; line < 3; ++line) {
            SCOPED_TRACE(std::string(how) + ", line " + std::to_string(line + 1));
            const QRect band(0, top + line * metrics.lineSpacing(), textWidth, metrics.lineSpacing());
            ASSERT_LE(band.bottom(), image.height());
            EXPECT_TRUE(hasPixel(image.copy(band), inked));
        }
    }
}
