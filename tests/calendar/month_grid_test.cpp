/*
 * Checks how MonthGrid lays a month out on 42 cells counted from 1, and how it turns cells back
 * into days and texts. A test picks a month and a first weekday with showMonth, then calls
 * initCalendar, which fills texts, colours and the positions startdate and whereToEnd. Preferences
 * and translated names have to be in place before that call to show in the cells. The other tests
 * edit or read the cells afterwards through getDateText, dayAt and clearCal.
 */
#include <QDate>

#include "test_grid.h"

namespace {

// One month and its expected layout. The first weekday runs from 1 for Sunday to 7 for Saturday.
// whereToEnd is the first cell after the month, startdate + days: 31 days from cell 7 end at 38.
struct MonthCase {
    // Also becomes the name of the test, so it must stay unique after its punctuation is replaced.
    const char* name;
    int year, month, firstDay;
    int startdate, days, whereToEnd;
};

// Holds both extremes: 28 days from cell 1, which fill four rows exactly, and 31 days from cell 7,
// which reach into a sixth.
const MonthCase kMonths[] = {
    {"28-day February from Sunday needs 4 rows", 2015, 2, 1, 1, 28, 29},
    {"28-day February from Monday needs 4 rows", 2021, 2, 2, 1, 28, 29},
    {"Sunday the 1st in a Monday week", 2026, 2, 2, 7, 28, 35},
    {"30 days from column 7", 2024, 9, 2, 7, 30, 37},
    {"31 days from column 7 needs 6 rows", 2022, 10, 1, 7, 31, 38},
    {"Saturday week, Saturday 1st", 2025, 3, 7, 1, 31, 32},
    {"Monday 1st, Sunday week", 2024, 1, 1, 2, 31, 33},
    {"Friday 1st, Tuesday week", 2024, 3, 3, 4, 31, 35},
    {"Wednesday 1st, Thursday week", 2024, 5, 5, 7, 31, 38},
    {"Tuesday 1st, Friday week: 5 rows exactly", 2024, 10, 6, 5, 31, 36},
    {"Friday 1st, Wednesday week", 2023, 12, 4, 3, 31, 34},
    {"Friday 1st, Saturday week", 2025, 8, 7, 7, 31, 38},
    {"leap February, Thursday 1st", 2024, 2, 1, 5, 29, 34},
};

class MonthMapping : public GridTest, public testing::WithParamInterface<MonthCase> {};

} // namespace

TEST_P(MonthMapping, PlacesTheMonth)
{
    const MonthCase& c = GetParam();
    showMonth(c.year, c.month, c.firstDay);
    grid.calendar().date->day = 31; // built from any day of the month alike
    grid.initCalendar();
    EXPECT_EQ(grid.startdate, c.startdate);
    EXPECT_EQ(grid.daysInMonth, c.days);
    EXPECT_EQ(grid.whereToEnd, c.whereToEnd);
    // Whatever day was set before, building the grid leaves the date on the 1st.
    EXPECT_EQ(grid.calendar().date->day, 1);
    for (int d = 1; d <= c.days; ++d)
        EXPECT_EQ(grid.StaticText1[static_cast<std::size_t>(c.startdate + d - 1)].Text, std::to_string(d) + "\n");
    // whereToEnd is one past the last day, so 36 still means cell 35 and five rows, while 37 needs
    // the sixth. In the same way 29 is the last value that fits four rows.
    EXPECT_EQ(grid.printDateSquareLimit, c.whereToEnd > 36 ? 42 : c.whereToEnd > 29 ? 35 : 28);
    // With the 1st in cell 1 there is no room for the month before, so its arrow must not appear.
    if (c.startdate == 1) {
        for (std::size_t i = 1; i <= 42; ++i)
            EXPECT_EQ(grid.StaticText1[i].Text.find("<-"), std::string::npos) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MonthMapping, testing::ValuesIn(kMonths),
                         [](const testing::TestParamInfo<MonthCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "28-day February" becomes "28_day_February".
                             std::string n = info.param.name;
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// Every month of three decades, every first day: each day lands in the column of its weekday.
TEST_F(GridTest, EveryDayInItsWeekdayColumn)
{
    for (int year = 2000; year <= 2030; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int u = 1; u <= 7; ++u) {
                showMonth(year, month, u);
                grid.initCalendar();
                // QDate serves as an independent reference for month lengths, leap years included.
                ASSERT_EQ(grid.daysInMonth, QDate(year, month, 1).daysInMonth());
                for (int d = 1; d <= grid.daysInMonth; ++d) {
                    const int cell = grid.startdate + d - 1;
                    // Seven cells make a row: cell 7 is column 7 and cell 8 is column 1 again.
                    const int column = (cell - 1) % 7 + 1;
                    // QDate counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 1,
                    // Monday into 2 and Saturday into 7.
                    const int weekday = QDate(year, month, d).dayOfWeek() % 7 + 1; // 1 = Sunday
                    // Weekday shown by a column when the week starts on u: with u = 2, column 1
                    // gives 2, Monday, and column 7 gives 1, Sunday.
                    ASSERT_EQ((u + column - 2) % 7 + 1, weekday) << year << "-" << month << " u=" << u << " d=" << d;
                }
                // The latest end is 7 + 31 = 38 and the earliest, in the next check, 1 + 28 = 29.
                ASSERT_LE(grid.whereToEnd, 38);
                ASSERT_GE(grid.whereToEnd, 29);
            }
        }
    }
}

// Only the two cells that touch the month carry a name and an arrow; the neighbour days further
// out are bare numbers.
TEST_F(GridTest, NeighbourMonthTexts)
{
    showMonth(2024, 1); // Monday 1st: one December cell
    grid.initCalendar();
    EXPECT_EQ(grid.StaticText1[1].Text, "31 <- December");
    EXPECT_EQ(grid.StaticText1[33].Text, "1 -> February");
    EXPECT_EQ(grid.StaticText1[34].Text, "2");
    // February 1 is in cell 33, so cell 42 is the 10th.
    EXPECT_EQ(grid.StaticText1[42].Text, "10");

    showMonth(2024, 3); // after a leap February
    grid.initCalendar();
    // March 1, 2024 is a Friday, cell 6, which leaves five cells for February 25 to 29.
    EXPECT_EQ(grid.StaticText1[1].Text, "25");
    EXPECT_EQ(grid.StaticText1[5].Text, "29 <- February");

    showMonth(2023, 3);
    grid.initCalendar();
    EXPECT_EQ(grid.StaticText1[1].Text, "26");
    EXPECT_EQ(grid.StaticText1[3].Text, "28 <- February");

    showMonth(2023, 12); // next month wraps to January
    grid.initCalendar();
    EXPECT_EQ(grid.StaticText1[37].Text, "1 -> January");
    EXPECT_EQ(grid.StaticText1[5].Text, "30 <- November");

    showMonth(2015, 2); // Sunday the 1st of a 28-day February: no earlier cells
    grid.initCalendar();
    EXPECT_EQ(grid.StaticText1[29].Text, "1 -> March");
    EXPECT_EQ(grid.StaticText1[42].Text, "14");

    showMonth(2022, 10); // 6 rows: cell 38 is the first November cell
    grid.initCalendar();
    EXPECT_EQ(grid.StaticText1[38].Text, "1 -> November");
    EXPECT_EQ(grid.StaticText1[42].Text, "5");
}

TEST_F(GridTest, TranslatedNamesInNeighbourTexts)
{
    // Each name ends with a semicolon, the last one too. The names go in before initCalendar,
    // which writes them into the cells.
    ASSERT_TRUE(grid.calendar().date->loadExtMonths("Jan;Feb;Mar;Apr;Mai;Jun;Jul;Aug;Sep;Okt;Nov;Dez;"));
    showMonth(2023, 12);
    grid.initCalendar();
    EXPECT_EQ(grid.StaticText1[5].Text, "30 <- Nov");
    EXPECT_EQ(grid.StaticText1[37].Text, "1 -> Jan");
}

TEST_F(GridTest, NeighbourColour)
{
    struct Row {
        bool on;
        const char* hex;
        QColor expected;
    };
    // Switched off or left empty, the setting falls back to grey. Colours are read in pairs of hex
    // digits, and a pair that is unreadable or absent counts as 0, so "12ZZ" leaves only red at
    // 0x12.
    const Row rows[] = {
        {false, "FF0000", QColor(0x75, 0x77, 0x8A)},
        {true, "", QColor(0x75, 0x77, 0x8A)},
        {true, "FF0000", QColor(255, 0, 0)},
        {true, "12ZZ", QColor(0x12, 0, 0)},
    };
    for (const Row& r : rows) {
        grid.prefs().hasPrevNextFontColor = r.on;
        grid.prefs().prevNextFontColor = r.hex;
        showMonth(2024, 1);
        grid.initCalendar();
        // January 2024 fills cells 2 to 32, so cells 1 and 40 belong to the neighbours and cell 2
        // is January 1.
        EXPECT_EQ(grid.StaticText1[1].TextColor, r.expected) << r.hex;
        EXPECT_EQ(grid.StaticText1[40].TextColor, r.expected) << r.hex;
        EXPECT_EQ(grid.StaticText1[2].TextColor, QColor(0, 0, 0)) << "day colour untouched";
    }
}

// The entry is what follows the first "\r"; line breaks within it come back as "\r" and doubled
// ampersands stay doubled. A cell without "\r" has no entry.
TEST_F(GridTest, GetDateText)
{
    showMonth(2024, 1);
    grid.initCalendar();
    grid.StaticText1[3].Text = "2\rline one\nline two";
    grid.StaticText1[4].Text = "3\rA && B";
    EXPECT_EQ(grid.getDateText(1), "");
    EXPECT_EQ(grid.getDateText(2), "line one\rline two");
    EXPECT_EQ(grid.getDateText(3), "A && B");
    grid.StaticText1[5].Text = "4";
    EXPECT_EQ(grid.getDateText(4), "");
    // Days 0, 32 and 40 would fall on cells 1, 33 and 41, which show neighbour months, and -1 on
    // cell 0, outside the grid.
    for (int d : {0, -1, 32, 40})
        EXPECT_EQ(grid.getDateText(d), "") << d;
}

TEST_F(GridTest, UnEscapeAmpersands)
{
    // Pairs are taken from left to right and a single ampersand stays: five are two pairs and one
    // left over, which gives three.
    const std::pair<const char*, const char*> rows[] = {
        {"", ""}, {"&", "&"}, {"&&", "&"}, {"&&&", "&&"}, {"&&&&", "&&"}, {"a&&b&c", "a&b&c"}, {"&&x&&", "&x&"},
        {"&&&&&", "&&&"}, {"a&b&&", "a&b&"}, {"x&&y&z&&&&w&", "x&y&z&&w&"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(MonthGrid::unEscapeAmpersands(in), out) << in;
}

TEST_F(GridTest, MouseLocation)
{
    showMonth(2024, 1); // days 1..31 in cells 2..32
    grid.initCalendar();
    const DayCell& c2 = grid.StaticText1[2];
    const DayCell& c3 = grid.StaticText1[3];

    using Edge = MonthGrid::SharedEdge;
    // The right and bottom edges belong to the cell. Both edge choices agree here because no other
    // day's cell touches this point.
    QPoint p(c2.Left + c2.Width, c2.Top + c2.Height); // bottom right corner of day 1
    EXPECT_EQ(grid.dayAt(p, Edge::Earlier), 1);
    EXPECT_EQ(grid.dayAt(p, Edge::Later), 1);
    EXPECT_EQ(grid.dayAt(QPoint(c2.Left, c2.Top), Edge::Later), 1); // top left corner

    // Make day 1 and day 2 share an edge: the later day is edited, the first one displayed.
    grid.StaticText1[2].Width = c3.Left - c2.Left;
    p = QPoint(c3.Left, c3.Top + 5);
    EXPECT_EQ(grid.dayAt(p, Edge::Later), 2);
    EXPECT_EQ(grid.dayAt(p, Edge::Earlier), 1);

    // Cells of neighbour months are no days of this one and give 0.
    p = QPoint(grid.StaticText1[1].Left + 3, grid.StaticText1[1].Top + 3); // a December cell
    EXPECT_EQ(grid.dayAt(p, Edge::Later), 0);
    EXPECT_EQ(grid.dayAt(p, Edge::Earlier), 0);
    p.setY(60); // the header band
    EXPECT_EQ(grid.dayAt(p, Edge::Earlier), 0);
}

TEST_F(GridTest, WeekDayNamesFollowTheFirstDay)
{
    // 2 is Monday, so the names wrap round and Sunday comes last, in column 7.
    grid.prefs().userStartOfWeek = 2;
    grid.setWeekDayNames();
    EXPECT_EQ(grid.WeekDay[1].Text, "Monday");
    EXPECT_EQ(grid.WeekDay[6].Text, "Saturday");
    EXPECT_EQ(grid.WeekDay[7].Text, "Sunday");
    grid.width = 300; // full names whatever the width
    grid.setWeekDayNames();
    EXPECT_EQ(grid.WeekDay[3].Text, "Wednesday");
}

// Only the texts go. Flags and the month's position stay, so whereToEnd is still 2 + 31 = 33.
TEST_F(GridTest, ClearCalEmptiesTextsOnly)
{
    showMonth(2024, 1);
    grid.initCalendar();
    grid.flag(3, "255-0-0");
    grid.clearCal();
    for (std::size_t i = 1; i <= 42; ++i)
        EXPECT_TRUE(grid.StaticText1[i].Text.empty());
    EXPECT_TRUE(grid.flagCheck(3));
    EXPECT_EQ(grid.startdate, 2);
    EXPECT_EQ(grid.whereToEnd, 33);
}
