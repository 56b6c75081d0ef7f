// Which cells Edit Special's fill picks, over every option for months that start on every
// weekday and weeks that start on every weekday.

#include <gtest/gtest.h>

#include "calendar/month_grid.h"
#include "editing/edit_special_fill.h"
#include "fill_oracle.h"

namespace {

using special_fill::Choice;
using special_fill::Rule;

// The fields are rule, weekday row, occurrence, step, first day and last day. Zeros fill those the
// rule has no use for; a weekday row is different, since 0 is Sunday and -1 stands for no row.
Choice all(int row) { return {Rule::AllWeekdays, row, 0, 0, 0, 0}; }
Choice nth(int k, int row) { return {Rule::NthWeekday, row, k, 0, 0, 0}; }
Choice every(int step, int first, int last) { return {Rule::EveryNDays, -1, 0, step, first, last}; }

// These are row numbers, Sunday first, whatever weekday the shown week starts on: Mon is row 1
// even in a week from Monday.
enum Weekday { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

TEST(EditSpecialFill, NamedCases)
{
    struct Case {
        const char* name;
        ShownMonth month;
        Choice choice;
        // Expected cell numbers, not days. In November 2023 cell = day + 2, so every(3, 5, 14)
        // picks days 5, 8, 11 and 14 and gives cells 7, 10, 13 and 16. A day past the month or an
        // empty one gives an empty list; nothing is cut down to the last day.
        std::vector<int> cells;
    };
    const ShownMonth nov2023{2023, 11, 2}; // 30 days from a Wednesday, week from Monday: cells 3 to 32
    const ShownMonth jul2023{2023, 7, 1};  // 31 days from a Saturday, week from Sunday: cells 7 to 37
    const ShownMonth feb2015{2015, 2, 1};  // 28 days from a Sunday: cells 1 to 28
    const Case cases[] = {
        {"All Mondays skip the neighbours' cells 1 and 36", nov2023, all(Mon), {8, 15, 22, 29}},
        {"All Wednesdays, five", nov2023, all(Wed), {3, 10, 17, 24, 31}},
        {"All Sundays, left of the week's start", nov2023, all(Sun), {7, 14, 21, 28}},
        {"1st Wednesday is day 1", nov2023, nth(1, Wed), {3}},
        {"1st Monday is in the second row", nov2023, nth(1, Mon), {8}},
        {"2nd Friday", nov2023, nth(2, Fri), {12}},
        {"4th Tuesday is day 28", nov2023, nth(4, Tue), {30}},
        {"every 3 days from 5 to 14", nov2023, every(3, 5, 14), {7, 10, 13, 16}},
        {"every 14 days from 1 to 30", nov2023, every(14, 1, 30), {3, 17, 31}},
        {"every 7 days from 10 to 12", nov2023, every(7, 10, 12), {12}},
        {"every day from a day to itself", nov2023, every(1, 9, 9), {11}},
        {"a last day past the month", nov2023, every(1, 1, 31), {}},
        {"a first day past the month", nov2023, every(1, 31, 30), {}},
        {"an empty first day", nov2023, every(1, 0, 10), {}},
        {"an empty last day", nov2023, every(1, 10, 0), {}},
        {"first after last", nov2023, every(1, 20, 10), {}},
        {"a step text that names none", nov2023, every(0, 1, 30), {}},
        {"All Sundays reach the sixth row", jul2023, all(Sun), {8, 15, 22, 29, 36}},
        {"All Mondays end on day 31 in cell 37", jul2023, all(Mon), {9, 16, 23, 30, 37}},
        {"1st Saturday is day 1", jul2023, nth(1, Sat), {7}},
        {"1st Sunday is day 2", jul2023, nth(1, Sun), {8}},
        {"four-row February, All Tuesdays", feb2015, all(Tue), {3, 10, 17, 24}},
        {"four-row February, 4th Saturday", feb2015, nth(4, Sat), {28}},
        {"no option", nov2023, Choice{}, {}},
        {"no weekday row selected", nov2023, all(-1), {}},
        {"no ordinal weekday row selected", nov2023, nth(2, -1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(special_fill::cellsToFill(c.choice, c.month.shape()), c.cells);
    }
}

TEST(EditSpecialFill, EveryOptionInEveryMonthShape)
{
    std::vector<ShownMonth> months;
    // Eight places so that the weekday numbers 1 to 7 index it directly; place 0 stays unused.
    std::array<int, 8> firstWeekdaysSeen{};
    for (int year : {2015, 2023, 2024, 2025, 2026}) {
        for (int m = 1; m <= 12; ++m) {
            for (int u = 1; u <= 7; ++u)
                months.push_back({year, m, u});
            ++firstWeekdaysSeen[static_cast<std::size_t>(Date::weekdayOf(year, m, 1))];
        }
    }
    // Fails if the chosen years leave out a weekday for day 1, because the sweep below would then
    // miss a month shape.
    for (int wd = 1; wd <= 7; ++wd)
        ASSERT_GT(firstWeekdaysSeen[static_cast<std::size_t>(wd)], 0) << wd;

    std::vector<Choice> choices;
    for (int row = 0; row < 7; ++row) {
        choices.push_back(all(row));
        for (int k = 1; k <= 4; ++k)
            choices.push_back(nth(k, row));
    }
    for (int step : {1, 2, 3, 4, 5, 6, 7, 14}) {
        // Besides plain ranges these hold a single day, a reversed range and an empty first day. 1
        // to 31 fits just the long months, so in the others it must fill nothing.
        for (auto [first, last] : {std::pair{1, 31}, {1, 30}, {1, 28}, {2, 29}, {5, 14}, {13, 13}, {20, 10}, {0, 5}})
            choices.push_back(every(step, first, last));
    }
    for (const ShownMonth& m : months) {
        for (const Choice& c : choices) {
            SCOPED_TRACE(testing::Message() << m.year << "-" << m.month << " u=" << m.u << " rule "
                                            << static_cast<int>(c.rule) << " row " << c.weekdayRow << " k "
                                            << c.occurrence << " step " << c.step << " " << c.firstDay << ".."
                                            << c.lastDay);
            // With 420 month shapes and 99 choices there are 41580 comparisons, so the first
            // difference ends the test.
            ASSERT_EQ(special_fill::cellsToFill(c, m.shape()), expectedCells(c, m));
        }
    }
}

TEST(EditSpecialFill, StepsOfTheFrequencyRows)
{
    // The match is exact: another case, a trailing blank or an unlisted number gives 0, and a step
    // of 0 fills no cell.
    const std::pair<const char*, int> rows[] = {{"Day", 1},    {"2 Days", 2}, {"3 Days", 3},  {"4 Days", 4},
                                                {"5 Days", 5}, {"6 Days", 6}, {"7 Days", 7},  {"14 Days", 14},
                                                {"day", 0},    {"8 Days", 0}, {"Day ", 0},    {"", 0}};
    for (const auto& [text, step] : rows)
        EXPECT_EQ(special_fill::stepOfFrequency(text), step) << text;
}

TEST(EditSpecialFill, AppendingAddsACarriageReturnAndTheEntry)
{
    MonthGrid grid;
    grid.StaticText1[5].Text = "5\n";
    grid.StaticText1[6].Text = "6\rLunch";
    special_fill::appendEntry(grid, {5, 6}, "Tom & Jerry\rsecond line");
    // Cell 6 gets a second entry after the first, which shows that appending adds to what is
    // there. The ampersand goes in single, just as passed.
    special_fill::appendEntry(grid, {6}, "again");
    EXPECT_EQ(grid.StaticText1[5].Text, "5\n\rTom & Jerry\rsecond line");
    EXPECT_EQ(grid.StaticText1[6].Text, "6\rLunch\rTom & Jerry\rsecond line\ragain");
    EXPECT_EQ(grid.StaticText1[7].Text, "");
}

} // namespace
