#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "calendar/test_grid.h"
#include "render/grid_text.h"
#include "render/month_page.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kLines(0, 0, 255);
const QColor kFirstHeader(200, 0, 200);
const QColor kPaper(250, 240, 200);
const QColor kPicture(255, 128, 0);

bool near(QRgb p, const QColor& c, int tolerance)
{
    return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue()) <= tolerance;
}

// The smallest rectangle holding every pixel of `area` close to colour c (null when none).
QRect inkBox(const QImage& image, const QColor& c, QRect area = {}, int tolerance = 120)
{
    if (area.isNull())
        area = image.rect();
    area = area.intersected(image.rect());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixel(x, y), c, tolerance))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

QRect cellRect(const MonthGrid& g, int i)
{
    const DayCell& c = g.StaticText1[static_cast<std::size_t>(i)];
    return QRect(c.Left, c.Top, c.Width, c.Height);
}

class MonthPageTest : public GridTest {
protected:
    // Shows the month on the grid at w by h, its lines blue, the first header and so the title
    // magenta.
    void lay(int year, int month, int u, int w, int h)
    {
        grid = TestGrid{};
        grid.width = w;
        grid.height = h;
        showMonth(year, month, u);
        grid.initCalendar();
        for (auto* lines : {&grid.Horz, &grid.Vert})
            for (GridLine& l : *lines)
                l.color = kLines;
        grid.WeekDay[1].TextColor = kFirstHeader;
        style.window = &grid;
    }

    // The picture Export As PICT makes of the grid: one pixel larger each way.
    QImage render(const std::string& title = "March 2009")
    {
        PrintLayout area = grid.printLayout();
        area.calPrintWidth = grid.width;
        area.calPrintHeight = grid.height;
        grid.setPrintLayout(area);
        QImage image(grid.width + 1, grid.height + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        drawMonthPage(p, grid, style, title);
        return image;
    }

    MonthPageStyle style;
};

} // namespace

// Lines, the first day's cell, the title and the first header land where the layout puts
// them, for a few sizes, week rows and first weekdays.
TEST_F(MonthPageTest, DrawsEachPartWhereTheLayoutPutsIt)
{
    const struct {
        int year, month, u, w, h, rows;
    } cases[] = {
        {2009, 3, 1, 625, 443, 5},  // the default window; day 1 in the first cell
        {2015, 2, 1, 625, 443, 4},  // four week rows
        {2009, 3, 2, 700, 675, 6},  // week from Monday: day 1 in the last column
        {2024, 6, 7, 539, 700, 5},  // week from Saturday: June 2024 starts on one
        {2010, 5, 4, 430, 300, 5},  // a small window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + " from " + std::to_string(c.u) + " at " +
                     std::to_string(c.w) + "x" + std::to_string(c.h));
        lay(c.year, c.month, c.u, c.w, c.h);
        grid.flag(1, "255-0-0");
        const QImage image = render();
        ASSERT_EQ(grid.printDateSquareLimit, 7 * c.rows);

        // Borders inside the picture: left at x 0, right at x w, bottom at y h.
        EXPECT_EQ(image.pixelColor(0, c.h / 2), kLines);
        EXPECT_EQ(image.pixelColor(c.w, c.h / 2), kLines);
        for (int i = 0; i <= c.rows + 1; ++i)
            EXPECT_EQ(image.pixelColor(grid.Vert[1].X1 + 5, grid.Horz[static_cast<std::size_t>(i)].Y1), kLines) << i;
        EXPECT_EQ(grid.Horz[static_cast<std::size_t>(c.rows + 1)].Y1, c.h);

        // Day 1 in its flag colour, inside its own cell and nowhere else; its first baseline
        // 6 pixels plus half a line below the cell's top.
        const QRect day1 = inkBox(image, kRed);
        const QRect cell = cellRect(grid, grid.startdate);
        EXPECT_TRUE(cell.contains(day1));
        const double lineHeight = QFontMetricsF(gridFont("System", grid.StaticText1[1].TextSize)).height();
        const int baseline = MonthGrid::toPixel(cell.top() + 6 + lineHeight / 2);
        EXPECT_NEAR(day1.bottom(), baseline - 1, 1);

        // The title centred on the width, on baseline 25, above the headers.
        const QRect title = inkBox(image, kFirstHeader, QRect(0, 0, c.w, grid.Horz[0].Y1));
        ASSERT_FALSE(title.isNull());
        EXPECT_NEAR(title.center().x(), c.w / 2, 3);
        EXPECT_NEAR(title.bottom(), 24, 1);
        EXPECT_LT(title.bottom(), grid.Horz[0].Y1);

        // The first header centred over the first column, between the two top lines.
        const QRect header = inkBox(image, kFirstHeader, QRect(0, grid.Horz[0].Y1 + 1, c.w, 75 - 52));
        ASSERT_FALSE(header.isNull());
        EXPECT_NEAR(header.center().x(), grid.Vert[1].X1 / 2, 3);
        EXPECT_GT(header.top(), grid.Horz[0].Y1);
        EXPECT_LT(header.bottom(), grid.Horz[1].Y1);
    }
}

TEST_F(MonthPageTest, TitleSizeFollowsTheFirstHeader)
{
    lay(2007, 3, 1, 625, 443);
    const auto titleWidth = [this](int headerSize) {
        grid.WeekDay[1].TextSize = headerSize;
        return inkBox(render("March 2007"), kFirstHeader, QRect(0, 0, grid.width, grid.Horz[0].Y1)).width();
    };
    // 10 and 11 give 24; 12 gives 22; 14 gives 24.
    const int at24 = titleWidth(10);
    EXPECT_EQ(titleWidth(11), at24);
    EXPECT_EQ(titleWidth(14), at24);
    EXPECT_LT(titleWidth(12), at24);
}

// Text running below its week row is wiped by the strip below the row before the next row is
// drawn; the strips refill the background; a background colour leaves the title area blank,
// a picture covers it, and a picture that could not be read draws nothing.
TEST_F(MonthPageTest, StripsWipeOverflowAndRefillTheBackground)
{
    lay(2009, 3, 1, 625, 443);
    std::string longText = "1\n";
    for (int i = 0; i < 20; ++i)
        longText += "WWWW WWWW WWWW\n";
    grid.StaticText1[1].Text = longText;
    grid.StaticText1[1].TextColor = kRed;
    const QRect row1 = cellRect(grid, 1);
    const QRect nextRow = cellRect(grid, 8).adjusted(30, 2, -2, 0);

    const struct {
        const char* name;
        bool hasPicture;
        QImage picture;
        bool hasColor;
        QColor titleArea, rows;
    } cases[] = {
        {"none", false, {}, false, Qt::white, Qt::white},
        {"colour", false, {}, true, Qt::white, kPaper},
        {"picture", true, [] {
             QImage p(8, 8, QImage::Format_RGB32);
             p.fill(kPicture);
             return p;
         }(), true, kPicture, kPicture},
        {"unreadable picture", true, {}, true, Qt::white, kPaper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        style.backgroundHasPicture = c.hasPicture;
        style.picture = c.picture;
        style.hasBackColor = c.hasColor;
        style.backColor = kPaper;
        const QImage image = render();
        EXPECT_EQ(image.pixelColor(5, 5), c.titleArea);
        for (int row = 1; row <= 5; ++row) {
            const DayCell& cell = grid.StaticText1[static_cast<std::size_t>(7 * row - 3)];
            EXPECT_EQ(image.pixelColor(cell.Left + cell.Width - 4, cell.Top + cell.Height / 2), c.rows) << row;
        }
        EXPECT_FALSE(inkBox(image, kRed, row1.adjusted(0, row1.height() - 12, 0, 0)).isNull());
        EXPECT_TRUE(inkBox(image, kRed, nextRow).isNull());
    }
}

// A page laid out for a work week shows five columns; the two dropped leave no mark.
TEST_F(MonthPageTest, WorkWeekShowsOnlyItsFiveColumns)
{
    const struct {
        const char* side;
        int firstKept; // grid column of the page's first column
    } cases[] = {{"left", 3}, {"right", 1}, {"middle", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        lay(2009, 3, 1, 625, 443);
        for (int d = 1; d <= 31; ++d)
            grid.flag(d, "255-0-0");
        layOutMonthPage(grid, placeMonthOnPage(QSize(540, 720), QSize(625, 443), true), true, c.side);
        grid.width = grid.printLayout().calPrintWidth;
        grid.height = grid.printLayout().calPrintHeight;
        const QImage image = render();
        for (int page = 1; page <= 5; ++page) {
            const int column = c.firstKept + page - 1;
            EXPECT_TRUE(image.rect().contains(cellRect(grid, 7 + column))) << column;
            EXPECT_FALSE(inkBox(image, kRed, cellRect(grid, 7 + column)).isNull()) << column;
        }
        // Every red pixel lies in a kept column's cells.
        QRect kept;
        for (int page = 0; page < 5; ++page)
            for (int row = 0; row < 5; ++row)
                kept = kept.united(cellRect(grid, 7 * row + c.firstKept + page));
        EXPECT_TRUE(kept.contains(inkBox(image, kRed)));
        EXPECT_EQ(image.pixelColor(0, 300), kLines);
    }
}

TEST(MonthPagePlacement, FitsOrCentresTheMonthOnThePage)
{
    const struct {
        QSize page, window;
        bool fit;
        int width, height, x, y;
    } cases[] = {
        {{540, 720}, {625, 443}, true, 539, 700, 1, 10},   // fitted: half a pixel rounds away from 0
        {{540, 720}, {625, 443}, false, 625, 443, -43, 139}, // wider than the page: overhangs both sides
        {{612, 792}, {500, 400}, false, 500, 400, 56, 196},
    };
    for (const auto& c : cases) {
        const MonthPagePlacement p = placeMonthOnPage(c.page, c.window, c.fit);
        EXPECT_EQ(p.forcePrint, c.fit);
        EXPECT_EQ(p.calPrintWidth, c.width);
        EXPECT_EQ(p.calPrintHeight, c.height);
        EXPECT_EQ(p.origin, QPoint(c.x, c.y));
    }
}
