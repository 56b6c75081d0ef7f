/*
 * Checks where the month grid puts its lines, weekday headers and day cells for a given window or
 * page size. A layout call first places the vertical and horizontal lines, and the headers and
 * cells then take their positions from them, so most tests compare line positions and derive the
 * rest. The number of rows follows whereToEnd, and narrow widths also change fonts and names. The
 * work-week layouts are run after a full layout, because they keep some of its values, such as the
 * header widths.
 */
#include "test_grid.h"

namespace {

std::vector<int> vertX(const MonthGrid& g)
{
    std::vector<int> v;
    for (const GridLine& l : g.Vert)
        v.push_back(l.X1);
    return v;
}

std::vector<int> horzY(const MonthGrid& g)
{
    std::vector<int> v;
    for (std::size_t i = 1; i <= 7; ++i)
        v.push_back(g.Horz[i].Y1);
    return v;
}

// What every full layout keeps: the design ends of the lines, the header band, and cells
// that follow their lines.
void expectGridFollowsLines(const MonthGrid& g, int W, int H)
{
    for (std::size_t i = 0; i <= 7; ++i) {
        EXPECT_EQ(g.Vert[i].X1, g.Vert[i].X2);
        EXPECT_EQ(g.Vert[i].Y1, 51);
        EXPECT_EQ(g.Vert[i].Y2, H);
        EXPECT_EQ(g.Horz[i].X1, 0);
        EXPECT_EQ(g.Horz[i].X2, W);
        EXPECT_EQ(g.Horz[i].Y1, g.Horz[i].Y2);
    }
    EXPECT_EQ(g.Horz[0].Y1, 51);
    for (std::size_t i = 1; i <= 7; ++i) {
        // The band runs from 51 to 75, so a label from 55 to 73 stays clear of both lines.
        EXPECT_EQ(g.WeekDay[i].Top, 55);
        EXPECT_EQ(g.WeekDay[i].Height, 18);
        EXPECT_EQ(g.WeekDay[i].Left, g.Vert[i - 1].X1);
        EXPECT_EQ(g.WeekDay[i].Width, g.Vert[i].X1 - g.Vert[i - 1].X1);
    }
    for (std::size_t n = 1; n <= 42; ++n) {
        const std::size_t j = (n - 1) % 7, r = (n - 1) / 7 + 1;
        const DayCell& c = g.StaticText1[n];
        EXPECT_EQ(c.Left, g.Vert[j].X1 + 2);
        EXPECT_EQ(c.Top, g.Horz[r].Y1 + 1);
        EXPECT_EQ(c.Width, g.Vert[j + 1].X1 - g.Vert[j].X1 - 1);
        EXPECT_EQ(c.Height, g.Horz[r + 1].Y1 - g.Horz[r].Y1 - 2);
    }
}

} // namespace

TEST_F(GridTest, SixRowsAt700By675)
{
    grid.whereToEnd = 37;
    grid.calibrateCalWindow();
    // The first line sits at -1, outside the window, so the first column is one pixel wider than
    // the others: 101 against 100. Cell 1 therefore has width 100 and cell 2 has 99.
    EXPECT_EQ(vertX(grid), (std::vector<int>{-1, 100, 200, 300, 400, 500, 600, 700}));
    EXPECT_EQ(horzY(grid), (std::vector<int>{75, 175, 275, 375, 475, 575, 675}));
    EXPECT_EQ(grid.Horz[0].Y1, 51);
    EXPECT_EQ(grid.WeekDay[1].Left, -1);
    EXPECT_EQ(grid.WeekDay[1].Width, 101);
    EXPECT_EQ(grid.WeekDay[2].Left, 100);
    EXPECT_EQ(grid.WeekDay[2].Width, 100);
    const DayCell& c1 = grid.StaticText1[1];
    EXPECT_EQ(std::vector<int>({c1.Left, c1.Top, c1.Width, c1.Height}), std::vector<int>({1, 76, 100, 98}));
    EXPECT_EQ(grid.StaticText1[2].Left, 102);
    EXPECT_EQ(grid.StaticText1[2].Width, 99);
    EXPECT_EQ(grid.StaticText1[8].Top, 176);
    EXPECT_EQ(grid.printDateSquareLimit, 42);
    EXPECT_EQ(grid.viewerCloses, 1);
    expectGridFollowsLines(grid, 700, 675);
}

TEST_F(GridTest, RowsFromWhereToEnd)
{
    // Up to 29 gives four rows, 30 to 36 five, and 37 or more six. The 600 pixels below the header
    // are shared by that many rows, so the pitch is 150, 120 or 100, and the unused lines carry on
    // at the same pitch past the bottom at 675.
    const struct {
        int whereToEnd, limit;
        std::vector<int> ys;
    } rows[] = {
        {29, 28, {75, 225, 375, 525, 675, 825, 975}},
        {30, 35, {75, 195, 315, 435, 555, 675, 795}},
        {36, 35, {75, 195, 315, 435, 555, 675, 795}},
        {37, 42, {75, 175, 275, 375, 475, 575, 675}},
        {38, 42, {75, 175, 275, 375, 475, 575, 675}},
    };
    for (const auto& r : rows) {
        grid.whereToEnd = r.whereToEnd;
        grid.calibrateCalWindow();
        EXPECT_EQ(horzY(grid), r.ys) << r.whereToEnd;
        EXPECT_EQ(grid.printDateSquareLimit, r.limit) << r.whereToEnd;
    }
    grid.whereToEnd = 33; // the rows past the fifth lie below the window
    grid.calibrateCalWindow();
    for (std::size_t n = 36; n <= 42; ++n) {
        EXPECT_EQ(grid.StaticText1[n].Top, 676);
        EXPECT_EQ(grid.StaticText1[n].Height, 118);
    }
}

TEST_F(GridTest, LayoutAtManySizes)
{
    for (int W = 320; W <= 1700; W += 71) {
        for (int H = 240; H <= 1300; H += 97) {
            for (int whereToEnd : {29, 33, 38}) {
                grid.width = W;
                grid.height = H;
                grid.whereToEnd = whereToEnd;
                grid.calibrateCalWindow();
                // Whatever the row count, the line that closes the last used row must fall exactly
                // on the window's bottom edge, so rounding may not leave a gap there.
                const int rows = whereToEnd > 36 ? 6 : whereToEnd > 29 ? 5 : 4;
                ASSERT_EQ(grid.Vert[0].X1, -1);
                ASSERT_EQ(grid.Vert[7].X1, W);
                ASSERT_EQ(grid.Horz[1].Y1, 75);
                ASSERT_EQ(grid.Horz[static_cast<std::size_t>(rows + 1)].Y1, H);
                for (std::size_t i = 1; i <= 7; ++i) {
                    // Whole pixels cannot always be shared equally. At width 320, W / 7 is 45 and
                    // the seven columns must cover 321 pixels, counted from -1, so some columns
                    // have to be wider than 45.
                    ASSERT_GE(grid.Vert[i].X1 - grid.Vert[i - 1].X1, W / 7 - 1);
                    ASSERT_LE(grid.Vert[i].X1 - grid.Vert[i - 1].X1, W / 7 + 2);
                }
                expectGridFollowsLines(grid, W, H);
                // The helper's checks do not stop the test. Stopping here names the first size
                // that fails instead of reporting the same mistake for hundreds of layouts.
                if (HasFailure())
                    FAIL() << W << " x " << H << " whereToEnd " << whereToEnd;
            }
        }
    }
}

TEST_F(GridTest, NarrowWindowRules)
{
    grid.prefs().currentFontSize = 14;
    // Header i takes entry i - 1, so the sizes 11 to 17 all differ and a shifted index would show.
    // The eighth entry belongs to no header.
    grid.prefs().WeekDayHeaderFontSize = {11, 12, 13, 14, 15, 16, 17, 0};
    // Two limits, each tested on both sides: at 480 and below the headers drop to size 10, and at
    // 400 and below the names are shortened and the cells drop to size 9.
    const struct {
        int width;
        int headerSize1, headerSize7;
        const char* header1;
        int cellSize;
    } rows[] = {
        {481, 11, 17, "Sunday", 14},
        {480, 10, 10, "Sunday", 14},
        {401, 10, 10, "Sunday", 14},
        {400, 10, 10, "Sun.", 9},
        {320, 10, 10, "Sun.", 9},
    };
    for (const auto& r : rows) {
        grid.width = r.width;
        grid.calibrateCalWindow();
        EXPECT_EQ(grid.WeekDay[1].TextSize, r.headerSize1) << r.width;
        EXPECT_EQ(grid.WeekDay[7].TextSize, r.headerSize7) << r.width;
        EXPECT_EQ(grid.WeekDay[1].Text, r.header1) << r.width;
        EXPECT_EQ(grid.StaticText1[17].TextSize, r.cellSize) << r.width;
    }
    grid.width = 400; // widening back brings the whole names and the user's sizes
    grid.calibrateCalWindow();
    EXPECT_EQ(grid.WeekDay[4].Text, "Wed.");
    grid.width = 481;
    grid.calibrateCalWindow();
    EXPECT_EQ(grid.WeekDay[4].Text, "Wednesday");
    EXPECT_EQ(grid.WeekDay[4].TextSize, 14);
}

TEST_F(GridTest, ShortTranslatedNames)
{
    // The loaded names begin with Sunday, and a week start of 2 moves the second name to the first
    // header. Names of up to three characters stay whole and still get the full stop.
    ASSERT_TRUE(grid.calendar().date->loadExtWeekNames("So;M;Di;Mi;Do;Fr;S\xC3\xA4msta;"));
    grid.prefs().userStartOfWeek = 2;
    grid.width = 390;
    grid.calibrateCalWindow();
    EXPECT_EQ(grid.WeekDay[1].Text, "M.");
    EXPECT_EQ(grid.WeekDay[2].Text, "Di.");
    EXPECT_EQ(grid.WeekDay[6].Text, "S\xC3\xA4m."); // three characters, not three bytes
    EXPECT_EQ(grid.WeekDay[7].Text, "So.");
}

TEST_F(GridTest, LayoutForThePage)
{
    grid.width = 400;
    // The page's 700 by 675 replaces the window's size for the lines, although the window itself
    // is only 400 wide.
    grid.setPrintLayout(PrintLayout{700, 675, true, false});
    grid.whereToEnd = 33;
    grid.calibrateCalWindow();
    EXPECT_EQ(vertX(grid), (std::vector<int>{-1, 100, 200, 300, 400, 500, 600, 700}));
    // Five rows of 120 end at 675. The line below the unused sixth row goes to -2000 instead of
    // 795, which takes it off the page.
    EXPECT_EQ(horzY(grid), (std::vector<int>{75, 195, 315, 435, 555, 675, -2000}));
    EXPECT_EQ(grid.Horz[7].Y2, -2000);
    EXPECT_EQ(grid.WeekDay[1].TextSize, 12); // the user's size even in a narrow window
    EXPECT_EQ(grid.WeekDay[1].Text, "Sun.");  // while names and cells follow the window
    EXPECT_EQ(grid.StaticText1[1].TextSize, 9);
    EXPECT_EQ(grid.StaticText1[36].Top, 676);
    // The usual rule gives -2000 - 675 - 2 = -2677, so code that prints cells must not count on a
    // positive height past the last used row.
    EXPECT_LT(grid.StaticText1[36].Height, 0);
}

TEST_F(GridTest, WorkWeekRight)
{
    grid.calibrateCalWindow();
    grid.setPrintLayout(PrintLayout{700, 0, false, false});
    grid.calibrateCalWindowForWorkWeek("right");
    // Five columns of 140 fill the page, and the lines that close columns 6 and 7 go far out to
    // the right.
    EXPECT_EQ(vertX(grid), (std::vector<int>{-1, 140, 280, 420, 560, 700, 3500, 3500}));
    // Headers are set 22 pixels right of their line here, from -1 to 21 and from 140 to 162, while
    // in the full layout they start on the line.
    EXPECT_EQ(grid.WeekDay[1].Left, 21);
    EXPECT_EQ(grid.WeekDay[2].Left, 162);
    EXPECT_EQ(grid.WeekDay[1].Width, 101); // kept from the full layout
    EXPECT_EQ(grid.WeekDay[1].Text, "Sunday");
    for (std::size_t n = 1; n <= 42; ++n) {
        const std::size_t column = (n - 1) % 7 + 1;
        if (column >= 6) {
            EXPECT_EQ(grid.StaticText1[n].Left, 3500) << n;
        }
    }
    EXPECT_EQ(grid.StaticText1[5].Left, 562);
    EXPECT_EQ(grid.viewerCloses, 2);
}

TEST_F(GridTest, WorkWeekLeft)
{
    grid.calibrateCalWindow();
    grid.setPrintLayout(PrintLayout{700, 0, false, false});
    grid.calibrateCalWindowForWorkWeek("left");
    EXPECT_EQ(vertX(grid), (std::vector<int>{-3500, -3500, 0, 140, 280, 420, 560, 700}));
    EXPECT_EQ(grid.StaticText1[1].Left, -3498);
    // Both lines of column 1 are at -3500, which makes the width 0 - 1 = -1. Column 2 stretches
    // from -3500 to 0, so its cells are 3499 wide.
    EXPECT_EQ(grid.StaticText1[1].Width, -1);
    EXPECT_EQ(grid.StaticText1[2].Left, -3498);
    EXPECT_EQ(grid.StaticText1[2].Width, 3499);
    EXPECT_EQ(grid.WeekDay[3].Left, 22);
}

TEST_F(GridTest, WorkWeekMiddleForAnyOtherSide)
{
    // Only "right" and "left" are told apart. Any other text, even an empty one, drops the first
    // and the last column and spreads columns 2 to 6 over the page.
    for (const char* side : {"middle", "ends", ""}) {
        grid.calibrateCalWindow();
        grid.setPrintLayout(PrintLayout{700, 0, false, false});
        grid.calibrateCalWindowForWorkWeek(side);
        EXPECT_EQ(vertX(grid), (std::vector<int>{-3500, 0, 140, 280, 420, 560, 700, 3500})) << side;
        EXPECT_EQ(grid.StaticText1[7].Left, 3500) << side;
        EXPECT_EQ(grid.StaticText1[2].Left, 2) << side;
    }
}

TEST_F(GridTest, FullLayoutRestoresAfterWorkWeek)
{
    grid.whereToEnd = 37;
    grid.calibrateCalWindow();
    // The height of 0 given for the work week must not leak into the full layout that follows,
    // which has to fill 675 again.
    grid.setPrintLayout(PrintLayout{700, 0, false, false});
    grid.calibrateCalWindowForWorkWeek("left");
    grid.calibrateCalWindow();
    EXPECT_EQ(vertX(grid), (std::vector<int>{-1, 100, 200, 300, 400, 500, 600, 700}));
    expectGridFollowsLines(grid, 700, 675);
}

// These are the positions the grid holds from its construction, unrelated to the window's size. A
// test that needs real positions has to run a layout first.
TEST_F(GridTest, DesignValuesBeforeAnyLayout)
{
    EXPECT_EQ(grid.WeekDay[1].Text, "Sunday");
    EXPECT_EQ(grid.WeekDay[4].Left, 275);
    EXPECT_EQ(grid.Horz[7].Y1, 442);
    EXPECT_EQ(grid.Vert[7].X1, 625);
    EXPECT_EQ(grid.StaticText1[42].Width, 87);
    EXPECT_EQ(grid.StaticText1[42].TextSize, 9);
    // Cells are numbered 1 to 42, so the arrays have 43 places and place 0 is no cell.
    EXPECT_EQ(grid.hasFlag.size(), 43u);
}
