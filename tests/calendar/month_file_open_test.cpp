// Loading month files onto a grid: the shown calendar and month follow the file's header within the
// rules for names read from files, days land by day number, and a file that is not a month
// changes nothing.

#include <gtest/gtest.h>

#include "calendar/calendar_folders.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "support/fake_services.h"
#include "support/shown_month.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Text colour expected of a day without a flag, and of a flagged day whose colour string is empty.
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

// Each test starts with a grid showing Alice's July 2024 and with folders for Alice and Bob. The
// folders matter because a calendar named in a file is not taken up unless it exists.
class MonthFileOpen : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        showCalendarMonth(grid, "Alice", 2024, 7);
        fs::create_directories(dataFolderPath() / "Alice");
        fs::create_directories(dataFolderPath() / "Bob");
        grid.initCalendar();
    }

    // Hands the fixture's bytes to the grid under the file's base name, so the directory part of
    // the fixture path never reaches the grid.
    bool open(const std::string& fixtureName, const std::string& asName = "")
    {
        const std::string name = asName.empty() ? fs::path(fixtureName).filename().string() : asName;
        return grid.openfileFromBytes(name, fixture(fixtureName));
    }

    // Cells count from 1 and day 1 sits at startdate, so with startdate 7 day 5 is cell 11. An
    // open can change startdate, so these helpers read it afresh on each call.
    const DayCell& day(int d) const { return grid.StaticText1[static_cast<std::size_t>(grid.startdate + d - 1)]; }
    bool flagged(int d) const { return grid.hasFlag[static_cast<std::size_t>(grid.startdate + d - 1)]; }
    const std::string& colour(int d) const { return grid.flagColor[static_cast<std::size_t>(grid.startdate + d - 1)]; }

    MonthGrid grid;
};

} // namespace

TEST_F(MonthFileOpen, DaysLandByDayNumberWhateverTheWeekWasSavedUnder)
{
    for (const char* saved : {"sunday", "monday", "wednesday", "saturday"}) {
        for (int u = 1; u <= 7; ++u) {
            SCOPED_TRACE(std::string(saved) + " opened with the week from " + std::to_string(u));
            // The user's own week start decides the column of day 1, not the one the file was
            // saved under. With the week from Monday (2) the Sunday that begins March falls in
            // cell 9 - 2 = 7; with it from Saturday (7), in cell 2.
            grid.prefs().userStartOfWeek = u;
            ASSERT_TRUE(open(std::string("month_files/march_2009_week_from_") + saved + ".tib"));
            EXPECT_EQ(grid.calendar().date->year, 2009);
            EXPECT_EQ(grid.calendar().date->month, 3);
            // March 2009 begins on a Sunday.
            EXPECT_EQ(grid.startdate, u == 1 ? 1 : 9 - u);
            EXPECT_EQ(day(1).Text, "1\rNew month");
            EXPECT_EQ(day(5).Text, "5\rDentist && lunch\rBring \xC2\xAE card");
            EXPECT_EQ(day(7).Text, "7\n");
            EXPECT_EQ(day(31).Text, "31\rlast day");
            EXPECT_TRUE(flagged(5));
            EXPECT_EQ(colour(5), "255-0-0");
            EXPECT_EQ(day(5).TextColor, kRed);
            EXPECT_EQ(day(14).TextColor, QColor(0, 0, 255));
            EXPECT_FALSE(flagged(6));
            EXPECT_EQ(day(6).TextColor, kBlack);
        }
    }
    // Holds after all 28 opens: none of them changed the calendar or showed a message.
    EXPECT_EQ(grid.calendar().user, "Alice");
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(MonthFileOpen, SavedMonthOpensAsItWasSaved)
{
    showMonth(grid, 2009, 2);
    grid.initCalendar();
    // startdate + 9 is the cell of day 10. The text mixes both line breaks, a doubled ampersand
    // and multi-byte characters, which must all survive the file.
    grid.StaticText1[static_cast<std::size_t>(grid.startdate + 9)].Text = "10\rA && B\nline two \xC2\xAE \xE6\x97\xA5";
    grid.flag(10, "0-128-255");
    // A flag with an empty colour must come back as a flag, with the text left black.
    grid.flag(28, "");
    // Taken before the save, so that the reopened month can be compared with it byte for byte at
    // the end.
    const std::string saved = grid.convertToSavedFormat();
    ASSERT_TRUE(grid.save());

    // Moves the grid away from February and clears it, so that what is checked below comes from
    // the file and not from cells left over.
    showMonth(grid, 2009, 5);
    grid.clearCal();
    grid.initCalendar();
    ASSERT_TRUE(grid.openfile(FolderItem(dataFolderPath() / "Alice" / "February 2009.tib")));
    EXPECT_EQ(grid.calendar().date->month, 2);
    EXPECT_EQ(day(10).Text, "10\rA && B\nline two \xC2\xAE \xE6\x97\xA5");
    EXPECT_EQ(day(10).TextColor, QColor(0, 128, 255));
    EXPECT_TRUE(flagged(28));
    EXPECT_EQ(day(28).TextColor, kBlack);
    EXPECT_EQ(grid.convertToSavedFormat(), saved);
}

TEST_F(MonthFileOpen, ShortFileKeepsTheDayNumbersOfMissingDays)
{
    ASSERT_TRUE(open("month_files/short_april_2010.tib"));
    EXPECT_EQ(grid.calendar().date->month, 4);
    EXPECT_EQ(grid.daysInMonth, 30);
    EXPECT_EQ(day(1).Text, "1\rfirst");
    EXPECT_EQ(day(1).TextColor, QColor(0, 255, 0));
    // The text stops in the middle of day 3. What was read of that day is kept, and days 4 to 30
    // show their number and a line feed, with no flag.
    EXPECT_EQ(day(3).Text, "3\rcut sh");
    for (int d = 4; d <= 30; ++d) {
        EXPECT_EQ(day(d).Text, std::to_string(d) + "\n");
        EXPECT_FALSE(flagged(d));
        EXPECT_EQ(day(d).TextColor, kBlack);
    }
}

TEST_F(MonthFileOpen, FileThatIsNotAMonthChangesNothing)
{
    // Gives the grid a text and a flag of its own, since a refused file that reset an empty month
    // could go unnoticed.
    grid.StaticText1[3].Text = "3\rmine";
    grid.flag(3, "255-0-0");
    const auto cells = grid.StaticText1;
    const auto flags = grid.hasFlag;
    int files = 0;
    // Tries every file in the folder, so a new bad fixture is covered by adding it there. The
    // count is needed for the number of messages expected below.
    for (const auto& entry : fs::directory_iterator(fixturePath("month_files/bad"))) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        EXPECT_FALSE(open("month_files/bad/" + name));
        ++files;
    }
    // Calls the legacy reader directly instead of going through open(); it must refuse in the same
    // way and adds one more message.
    EXPECT_FALSE(grid.openOldFileFromBytes("bad_month", fixture("legacy_month_files/bad_month")));
    EXPECT_EQ(grid.calendar().user, "Alice");
    EXPECT_EQ(grid.calendar().date->year, 2024);
    EXPECT_EQ(grid.calendar().date->month, 7);
    // The grid has six weeks of seven cells, numbered 1 to 42.
    for (std::size_t i = 1; i <= 42; ++i)
        EXPECT_EQ(grid.StaticText1[i].Text, cells[i].Text) << i;
    EXPECT_EQ(grid.hasFlag, flags);
    ASSERT_EQ(fake().messages.size(), static_cast<std::size_t>(files + 1));
    // The phrase is 27 characters long, so finding it at size() - 27 means the message ends with
    // it. Directory order is not fixed, so the first message may belong to any of the bad files.
    EXPECT_EQ(fake().messages[0].find("is not a Tibbet month file."), fake().messages[0].size() - 27);

    // Files of other kinds and an empty legacy file are passed over without a word.
    fake().messages.clear();
    EXPECT_FALSE(grid.openfileFromBytes("notes.txt", "2009\n3\nhello\n"));
    EXPECT_FALSE(open("legacy_month_files/empty"));
    EXPECT_TRUE(fake().messages.empty());
    EXPECT_EQ(grid.calendar().date->month, 7);
}

TEST_F(MonthFileOpen, CalendarNamedInTheFile)
{
    // Every row opens successfully; what differs is whether the calendar named in the file
    // replaces the current one. Alice gives way to Bob, but kProtectedUser and kNoUser stay, and
    // the names in the hostile and protected files are not taken up.
    const struct {
        const char* file;
        const char* userBefore;
        const char* userAfter;
    } rows[] = {
        {"month_files/other_calendar.tib", "Alice", "Bob"},
        {"month_files/other_calendar.tib", kProtectedUser, kProtectedUser},
        {"month_files/hostile_user.tib", "Alice", "Alice"},
        {"month_files/protected_user.tib", "Alice", "Alice"},
        {"month_files/protected_user.tib", kNoUser, kNoUser},
        {"legacy_month_files/all_line_kinds", "Bob", "Alice"},
        {"legacy_month_files/all_line_kinds", kProtectedUser, kProtectedUser},
        {"legacy_month_files/hostile_user", "Alice", "Alice"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " opened by " + r.userBefore);
        // Set again for each row, because an open may have changed it: the first row leaves Bob.
        grid.calendar().user = r.userBefore;
        ASSERT_TRUE(open(r.file));
        EXPECT_EQ(grid.calendar().user, r.userAfter);
    }
    // A calendar that does not exist is not taken from a file.
    fs::remove_all(dataFolderPath() / "Bob");
    // The same file that switched Alice to Bob in the first row still opens, but now leaves Alice
    // in place.
    grid.calendar().user = "Alice";
    ASSERT_TRUE(open("month_files/other_calendar.tib"));
    EXPECT_EQ(grid.calendar().user, "Alice");
    // Opening the files above must not have created anything called x in either folder.
    EXPECT_FALSE(fs::exists(dataFolderPath() / "x"));
    EXPECT_FALSE(fs::exists(documents() / "x"));
}

TEST_F(MonthFileOpen, LegacyMonthOnTheGrid)
{
    ASSERT_TRUE(open("legacy_month_files/all_line_kinds"));
    EXPECT_EQ(grid.calendar().date->year, 2009);
    EXPECT_EQ(grid.calendar().date->month, 3);
    // Stops the test if day 1 is not in cell 1, because the checks below index cells directly and
    // take cell and day number as the same.
    ASSERT_EQ(grid.startdate, 1);
    EXPECT_EQ(grid.StaticText1[1].Text, "1\rDentist\r+\rBring card\r");
    // The number in a legacy text need not be that of its cell: cell 2 shows 6, and cell 6 shows
    // 7.
    EXPECT_EQ(grid.StaticText1[2].Text, "6\r");
    EXPECT_EQ(grid.StaticText1[3].Text, "3\n"); // passed over by the user line
    // Starts with a number and a line feed, the form cell 3 has when passed over, followed by
    // lines ending in a carriage return.
    EXPECT_EQ(grid.StaticText1[5].Text, "5\nLunch\rmore\r");
    EXPECT_EQ(grid.StaticText1[6].Text, "7\r");
    EXPECT_TRUE(grid.hasFlag[5]);
    EXPECT_EQ(grid.flagColor[5], "255-0-0");
    EXPECT_EQ(grid.StaticText1[5].TextColor, kRed);
    EXPECT_TRUE(grid.hasFlag[1]);
    EXPECT_EQ(grid.flagColor[1], "10-20-30");

    ASSERT_TRUE(open("legacy_month_files/mac_roman_text"));
    // The expected bytes are the UTF-8 forms of é, ® and €.
    EXPECT_EQ(grid.StaticText1[1].Text, "1\rCaf\xC3\xA9 \xC2\xAE \xE2\x82\xAC\r");
    ASSERT_TRUE(open("legacy_month_files/outside_the_grid"));
    // Cell 42 is the last of the grid, so this checks that its upper edge can still be flagged and
    // coloured.
    EXPECT_TRUE(grid.hasFlag[42]);
    EXPECT_EQ(grid.StaticText1[42].TextColor, QColor(0, 255, 0));
}

TEST_F(MonthFileOpen, UnreadableFileIsReported)
{
    // A folder in place of a file and a missing file each fail with one message, and July stays on
    // the grid.
    EXPECT_FALSE(grid.openfile(FolderItem(dataFolderPath() / "Alice")));
    EXPECT_FALSE(grid.openfile(FolderItem(dataFolderPath() / "Alice" / "missing.tib")));
    EXPECT_EQ(fake().messages.size(), 2u);
    EXPECT_EQ(grid.calendar().date->month, 7);
}
