/*
 * Exercises the flags and colours of the days in a month grid. A day number is turned into a cell
 * through the grid's startdate, and the flag, its stored colour string and the painted text colour
 * sit side by side under that cell index. The tests call the grid's flag and colour methods and
 * then read those arrays directly, so they pin what each call changes and what it leaves alone.
 * SetUp shows January 2024, and a test that needs other month edges shows another month and
 * initialises the grid again.
 */
#include "framework/text.h"
#include "test_grid.h"

namespace {

const QColor kBlack(0, 0, 0);
// The same colour as the default hex string 75778A, which cells of the neighbouring months carry
// until something repaints them.
const QColor kGrey(0x75, 0x77, 0x8A);

class FlagTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        showMonth(2024, 1); // day d in cell d + 1
        grid.initCalendar();
    }
    // Reads startdate on each call, so it stays right after a test shows another month. With
    // startdate 2, day 7 is cell 2 + 7 - 1 = 8, which is why the raw arrays below are indexed one
    // past the day.
    const DayCell& day(int d) const { return grid.StaticText1[static_cast<std::size_t>(grid.startdate + d - 1)]; }
};

} // namespace

TEST_F(FlagTest, FlagStoresTheColourRebuilt)
{
    // The stored string is rebuilt from the numbers that were read, not copied: leading zeros go,
    // a missing part becomes 0, 300 is held at 255, and text that is no number counts as 0. An
    // empty string still flags the day, in black.
    const struct {
        const char* given;
        const char* stored;
        QColor colour;
    } rows[] = {
        {"255-0-0", "255-0-0", QColor(255, 0, 0)},
        {"0255-000-0", "255-0-0", QColor(255, 0, 0)},
        {"10-20", "10-20-0", QColor(10, 20, 0)},
        {"300-x--5", "255-0-0", QColor(255, 0, 0)},
        {"", "0-0-0", kBlack},
    };
    for (const auto& r : rows) {
        grid.flag(7, r.given);
        EXPECT_TRUE(grid.flagCheck(7)) << r.given;
        EXPECT_EQ(grid.flagColor[8], r.stored) << r.given;
        EXPECT_EQ(day(7).TextColor, r.colour) << r.given;
    }
}

TEST_F(FlagTest, SameColourAgainChangesNothing)
{
    grid.flag(5, "0-0-255");
    // A marker colour painted behind the grid's back. If the second call with the same colour
    // painted the cell again, the marker would turn blue.
    grid.StaticText1[6].TextColor = QColor(1, 2, 3);
    grid.flag(5, "0-0-255");
    EXPECT_EQ(day(5).TextColor, QColor(1, 2, 3));
    grid.flag(5, "0-255-0"); // another colour replaces it
    EXPECT_EQ(day(5).TextColor, QColor(0, 255, 0));
    EXPECT_EQ(grid.flagColor[6], "0-255-0");
}

TEST_F(FlagTest, DeflagUsesTheDayColourInForce)
{
    grid.prefs().currentFontColor = "10-20-30";
    grid.prefs().hasCurrentFontcolor = true;
    grid.flag(4, "255-0-0");
    grid.deflag(4);
    EXPECT_FALSE(grid.flagCheck(4));
    EXPECT_EQ(grid.flagColor[5], "");
    EXPECT_EQ(day(4).TextColor, QColor(10, 20, 30));

    // The saved colour is still 10-20-30 here, so black can come only from the switch.
    grid.prefs().hasCurrentFontcolor = false; // switched off: black
    grid.deflag(9); // an unflagged day
    EXPECT_FALSE(grid.flagCheck(9));
    EXPECT_EQ(day(9).TextColor, kBlack);
}

TEST_F(FlagTest, DaysOutsideTheMonthAreIgnored)
{
    // Days 0 and 32 would land in cells 1 and 33, which exist but belong to December and February.
    // The limit therefore has to be on the day number, as a check of the cell index would let both
    // through.
    for (int d : {0, -3, 32, 99}) {
        grid.flag(d, "255-0-0");
        grid.deflag(d);
        EXPECT_FALSE(grid.flagCheck(d));
    }
    for (std::size_t i = 0; i <= 42; ++i) {
        EXPECT_FALSE(grid.hasFlag[i]) << i;
        EXPECT_EQ(grid.flagColor[i], "") << i;
    }
    EXPECT_EQ(grid.StaticText1[33].TextColor, kGrey);
}

TEST_F(FlagTest, ClearAllFlagsAndColours)
{
    showMonth(2022, 10); // 6 rows
    grid.initCalendar();
    // Cell 42 lies after the last day (October 2022 fills cells 7 to 37), so flag() cannot reach
    // it and the test writes it directly. The clearing must cover all 42 cells, not just the
    // month's own.
    grid.hasFlag[42] = true;
    grid.flagColor[42] = "1-2-3";
    grid.flag(1, "255-0-0");
    grid.flag(31, "0-0-255");
    grid.clearAllFlags();
    grid.clearAllColors();
    for (std::size_t i = 1; i <= 42; ++i) {
        EXPECT_FALSE(grid.hasFlag[i]) << i;
        EXPECT_EQ(grid.flagColor[i], "") << i;
        EXPECT_EQ(grid.StaticText1[i].TextColor, kBlack) << i;
    }
}

// Despite its name, deflagAllDates only repaints: the flag and its stored colour survive while the
// text turns black. Cell 1, a December day, loses its grey as well.
TEST_F(FlagTest, DeflagAllDatesKeepsFlags)
{
    grid.flag(2, "255-0-0");
    grid.deflagAllDates();
    EXPECT_TRUE(grid.flagCheck(2));
    EXPECT_EQ(grid.flagColor[3], "255-0-0");
    EXPECT_EQ(day(2).TextColor, kBlack);
    EXPECT_EQ(grid.StaticText1[1].TextColor, kBlack);
}

TEST_F(FlagTest, ClearMonth)
{
    grid.prefs().currentFontColor = "0-0-200";
    grid.prefs().hasCurrentFontcolor = true;
    // Cell 4 is day 3. Its text and its flag must both go, leaving the bare day number and a line
    // feed.
    grid.StaticText1[4].Text = "3\rdentist";
    grid.flag(3, "255-0-0");
    grid.menuClearCal();
    for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(day(d).Text, std::to_string(d) + "\n");
        EXPECT_EQ(day(d).TextColor, QColor(0, 0, 200));
        EXPECT_FALSE(grid.flagCheck(d));
    }
    EXPECT_EQ(grid.StaticText1[1].TextColor, kGrey);
    EXPECT_EQ(grid.StaticText1[42].TextColor, kGrey);
    EXPECT_GT(grid.viewerCloses, 0);
}

TEST_F(FlagTest, DateColourSkipsFlaggedDaysAndNeighbours)
{
    // A flag's colour takes precedence over the general day colour, so these two days must come
    // through the repaint unchanged.
    grid.flag(5, "255-0-0");
    grid.flag(12, "0-255-0");
    grid.changeDateColor("1-2-3");
    for (int d = 1; d <= 31; ++d) {
        const QColor expected = d == 5 ? QColor(255, 0, 0) : d == 12 ? QColor(0, 255, 0) : QColor(1, 2, 3);
        EXPECT_EQ(day(d).TextColor, expected) << d;
    }
    EXPECT_EQ(grid.StaticText1[1].TextColor, kGrey);
    EXPECT_EQ(grid.StaticText1[33].TextColor, kGrey);
}

TEST_F(FlagTest, NeighbourColourReachesOnlyNeighbourCells)
{
    // February 2015 fills cells 1 to 28 exactly, so no neighbour cells come before it and 29 to 42
    // all follow it. March 2023 below has both kinds: its days fill cells 4 to 34.
    showMonth(2015, 2); // startdate 1, 28 days
    grid.initCalendar();
    // Day colours are written as decimal parts with dashes, neighbour colours as six hex digits.
    // Painting the days first gives them a known black to compare with.
    grid.changeDateColor("0-0-0");
    grid.changePrevNextDateColor("FF0000");
    for (std::size_t i = 1; i <= 42; ++i)
        EXPECT_EQ(grid.StaticText1[i].TextColor, i >= 29 ? QColor(255, 0, 0) : kBlack) << i;

    showMonth(2023, 3); // startdate 4, 31 days
    grid.initCalendar();
    ASSERT_EQ(grid.startdate, 4);
    grid.changeDateColor("0-0-0");
    grid.changePrevNextDateColor("00FF00");
    for (std::size_t i = 1; i <= 42; ++i) {
        const bool outside = i <= 3 || i >= 35;
        EXPECT_EQ(grid.StaticText1[i].TextColor, outside ? QColor(0, 255, 0) : kBlack) << i;
    }
}

TEST_F(FlagTest, OffSwitchesGiveTheDefaultColours)
{
    grid.prefs().hasCurrentFontcolor = false;
    grid.prefs().currentFontColor = "200-0-0";
    grid.prefs().hasPrevNextFontColor = false;
    grid.prefs().prevNextFontColor = "00FF00";
    EXPECT_EQ(grid.dateColorString(), "0-0-0");
    EXPECT_EQ(grid.prevNextColorHex(), "75778A");
    grid.prefs().hasCurrentFontcolor = true;
    grid.prefs().hasPrevNextFontColor = true;
    EXPECT_EQ(grid.dateColorString(), "200-0-0");
    EXPECT_EQ(grid.prevNextColorHex(), "00FF00");
}

TEST_F(FlagTest, QuickFlagMenu)
{
    const std::string B(1, text::kChr1);
    MonthGrid& a = grid;
    grid.quickFlagNames = {"w", "x", "old3", "old4"};
    // Each entry is a name, the separator and a colour. The empty third entry ends the filling, so
    // Gold behind it does not reach the menu and old4 stays beside old3.
    a.prefs().usersColors = {"Red" + B + "255-0-0", "Blue" + B + "0-0-255", "", "Gold" + B + "1-1-1", "", ""};
    grid.setSubMenuColors();
    EXPECT_EQ(grid.quickFlagNames, (std::array<std::optional<std::string>, 4>{"Red", "Blue", "old3", "old4"}));
    EXPECT_EQ(grid.quickFlagChecked, 0);
    EXPECT_EQ(grid.quickFlagColor, "255-0-0");

    a.prefs().usersColors[2] = "Green" + B + "0-255-0";
    // The entry was filled after the menu was built, so the action takes its colour from the
    // preferences at the moment of the choice.
    grid._sub1_Action(2);
    EXPECT_EQ(grid.quickFlagChecked, 2);
    EXPECT_EQ(grid.quickFlagColor, "0-255-0");

    grid.setSubMenuColors(); // editing the colours checks the first again
    EXPECT_EQ(grid.quickFlagChecked, 0);
    EXPECT_EQ(grid.quickFlagColor, "255-0-0");
    EXPECT_EQ(grid.quickFlagNames[2], "Green");
    EXPECT_EQ(grid.menuUpdates, 3);
}
