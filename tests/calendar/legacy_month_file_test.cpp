/*
 * Checks how an old text month file is decoded into a list of steps that set text, append text,
 * flag a cell or name a user. The first two lines give the year and the month, and the lines after
 * them are read with a running cell number that empty lines and groups move forward. The tests
 * feed short texts or fixture files to the decoder and compare the whole list, so a step too many,
 * a missing one or a wrong order all fail.
 */
#include <gtest/gtest.h>

#include "calendar/legacy_month_file.h"
#include "fixture_files.h"

using LegacyMonthFile::Month;
using Kind = LegacyMonthFile::Step::Kind;
using Step = LegacyMonthFile::Step;
using Steps = std::vector<Step>;

namespace {

Month fixture(const std::string& name) { return LegacyMonthFile::decode(readFixture("legacy_month_files/" + name)); }

// Puts a valid header in front, so that the tests spell out only the lines after it. The status is
// checked with EXPECT because ASSERT cannot be used in a function that returns a value.
Steps stepsOf(const std::string& lines)
{
    const Month m = LegacyMonthFile::decode("2009\n3\n" + lines);
    EXPECT_EQ(m.status, Month::Status::Ok);
    return m.steps;
}

} // namespace

TEST(LegacyMonthFile, EveryLineKind)
{
    const Month m = fixture("all_line_kinds");
    ASSERT_EQ(m.status, Month::Status::Ok);
    EXPECT_EQ(m.year, 2009);
    EXPECT_EQ(m.month, 3);
    EXPECT_EQ(m.steps, (Steps{
                           {Kind::SetText, 1, "1\r"},
                           {Kind::AppendText, 1, "Dentist\r"},
                           {Kind::AppendText, 1, "+\r"}, // "+" inside a text block is text
                           {Kind::AppendText, 1, "Bring card\r"},
                           {Kind::SetText, 2, "2\r"},
                           {Kind::SetText, 2, "6\r"}, // a day-number line does not move on
                           {Kind::User, 0, "Alice"},
                           {Kind::Flag, 5, "255-0-0"},
                           {Kind::Flag, 1, "10-20-30"},
                           {Kind::AppendText, 5, "Lunch\r"},
                           {Kind::AppendText, 5, "more\r"},
                           {Kind::SetText, 6, "7\r"}, // a day-number line ends the block in the next cell
                       }));
}

TEST(LegacyMonthFile, TextBlockEndsAtAnEmptyLine)
{
    // The empty line closes the block and moves on to cell 2. With no block open, each empty line
    // skips a cell, so two of them put the 9 in cell 3.
    EXPECT_EQ(stepsOf("5\nthe text\n\n6\n"), (Steps{{Kind::SetText, 1, "5\r"},
                                                     {Kind::AppendText, 1, "the text\r"},
                                                     {Kind::SetText, 2, "6\r"}}));
    EXPECT_EQ(stepsOf("\n\n9\n"), (Steps{{Kind::SetText, 3, "9\r"}}));
}

TEST(LegacyMonthFile, FlagLines)
{
    // A flag group is a plus, a colour and a number counted from 0, so 9 means cell 10. The flag
    // goes to that cell, wherever the running cell number stands. Colour names become the dashed
    // form, and other colours pass as written.
    EXPECT_EQ(stepsOf("+\nred\n9\n"), (Steps{{Kind::Flag, 10, "255-0-0"}}));
    EXPECT_EQ(stepsOf("+\n12-34-56\n0\n"), (Steps{{Kind::Flag, 1, "12-34-56"}}));
    EXPECT_EQ(stepsOf("+\ngreen\n1\n+\nblue\n2\n+\nyellow\n3\n"),
              (Steps{{Kind::Flag, 2, "0-255-0"}, {Kind::Flag, 3, "0-0-255"}, {Kind::Flag, 4, "255-255-0"}}));
    // Each flag group takes a cell: the text after two of them goes to cell 3.
    EXPECT_EQ(stepsOf("+\nred\n0\n+\nred\n1\nword\n"),
              (Steps{{Kind::Flag, 1, "255-0-0"}, {Kind::Flag, 2, "255-0-0"}, {Kind::AppendText, 3, "word\r"}}));
}

TEST(LegacyMonthFile, UserLine)
{
    EXPECT_EQ(stepsOf("-\nBob\n"), (Steps{{Kind::User, 0, "Bob"}}));
    // An empty name gives no user step, but the group still uses up cell 1, so the word lands in
    // cell 2.
    EXPECT_EQ(stepsOf("-\n\nword\n"), (Steps{{Kind::AppendText, 2, "word\r"}}));
}

TEST(LegacyMonthFile, EveryLineEndReadsAlike)
{
    const std::string lf = "2009\n3\n1\nDentist\nLunch\n\n+\nred\n0\n";
    const Month expected = LegacyMonthFile::decode(lf);
    // One day number, two lines of text and one flag. The fixed count keeps the comparisons below
    // from passing on empty lists.
    ASSERT_EQ(expected.steps.size(), 4u);
    for (const std::string end : {"\r", "\r\n"}) {
        std::string other;
        for (char c : lf)
            other += c == '\n' ? end : std::string(1, c);
        EXPECT_EQ(LegacyMonthFile::decode(other).steps, expected.steps);
    }
    // A last line without a line end still counts.
    EXPECT_EQ(stepsOf("7"), (Steps{{Kind::SetText, 1, "7\r"}}));
}

TEST(LegacyMonthFile, MacRomanAndUtf8Text)
{
    const Steps roman = fixture("mac_roman_text").steps;
    const Steps utf8 = fixture("utf8_text").steps;
    ASSERT_EQ(roman.size(), 2u);
    // The expected text is UTF-8 for both files: the decoder converts Mac Roman and has to
    // recognise by itself which of the two it was given.
    EXPECT_EQ(roman[1].text, "Caf\xC3\xA9 \xC2\xAE \xE2\x82\xAC\r");
    EXPECT_EQ(roman, utf8);
}

TEST(LegacyMonthFile, GroupCutShortByTheEndStopsTheReading)
{
    EXPECT_EQ(fixture("ends_inside_plus").steps, (Steps{{Kind::SetText, 1, "1\r"}}));
    EXPECT_EQ(fixture("ends_inside_minus").steps, (Steps{{Kind::SetText, 1, "1\r"}}));
    // The group lacks its number, so there is no cell to flag and no step comes out. Steps
    // completed before the cut are kept, as the two fixtures show.
    EXPECT_TRUE(stepsOf("+\nred").empty());
}

TEST(LegacyMonthFile, NothingOutsideTheGrid)
{
    // Cell 42 is the last one and must still be accepted, while whatever lies beyond it gives no
    // step.
    EXPECT_EQ(fixture("outside_the_grid").steps, (Steps{{Kind::Flag, 42, "0-255-0"}}));
}

TEST(LegacyMonthFile, RecordBreakersAreDropped)
{
    // The length of 6 is needed because the text holds a zero character, at which a plain C string
    // would end. The literal is cut after \x01 because b is a hex digit too.
    EXPECT_EQ(stepsOf(std::string("a\x01" "b\0c\n", 6)), (Steps{{Kind::AppendText, 1, "abc\r"}}));
}

TEST(LegacyMonthFile, HeaderChecks)
{
    EXPECT_EQ(fixture("empty").status, Month::Status::Empty);
    EXPECT_EQ(fixture("bad_month").status, Month::Status::NotAMonth);
    EXPECT_TRUE(fixture("bad_month").steps.empty());
    // One broken header each: no year, no month, month 0, year 0, a year of five digits, and a
    // month name in the year's place. A lone line end already counts as content, so it is
    // NotAMonth and not Empty.
    for (const char* bytes : {"\n", "2009", "2009\n0\n", "0\n3\n", "10000\n3\n", "March\n2009\n"}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(LegacyMonthFile::decode(bytes).status, Month::Status::NotAMonth);
    }
    // A UTF-8 byte order mark before the year is skipped and does not spoil the number.
    EXPECT_EQ(LegacyMonthFile::decode("\xEF\xBB\xBF" "2009\n3\n").status, Month::Status::Ok);
}
