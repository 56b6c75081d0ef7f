// Reading a calendar's preferences file into one value, apart from any window: what each record
// gives, what a short or older file leaves as it was, and the records a value is saved as.

#include <gtest/gtest.h>

#include "calendar/user_prefs_file.h"
#include "calendar/fixture_files.h"
#include "prefs_records.h"

using UserPrefsFile::Contents;
using UserPrefsFile::Form;

namespace {

// Separates the fields inside one record. Kept as a string of its own because in a literal such as
// "\x01255" the digits after it would be read as part of the escape.
const std::string B(1, '\x01');

// Preferences as a calendar shown before may have left them, so that a test sees what a file
// leaves alone.
DisplayPrefs shownBefore()
{
    // These values differ from the ones the default file gives, so a test can tell a field that
    // was read from one that was left alone.
    DisplayPrefs p;
    p.lineColor = "1-2-3";
    p.userStartOfWeek = 5;
    p.calWinIsMetal = true;
    p.prevNextFontColor = "123456";
    p.prevNextFontID = 7;
    p.dateInfoViewerIsEnabled = true;
    return p;
}

// n must not be more than the number of default records, as the end of the range is not checked.
std::vector<std::string> firstRecords(std::size_t n)
{
    const std::vector<std::string>& r = UserPrefsFile::defaultRecords();
    return {r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n)};
}

// An older file's eleven records in order: four colours, the remember-size flag, width, height,
// font number, font size, the auto-delete flag, and the month and year it starts from. The month
// is a name here, and reading turns "May 2004" into "5 2004".
const std::vector<std::string> kLegacy = {"Red" + B + "255-0-0", "Blue" + B + "0-0-255", "", "", "1", "700", "500",
                                          "2", "12", "true", "May 2004"};

} // namespace

TEST(UserPrefsFileRead, RecordsIntoOneValue)
{
    // Each row's bytes are read over shownBefore(), and check then looks at the result. An
    // expected value that equals one set there, such as a week start of 5, shows that the file
    // left the field alone.
    const struct {
        const char* name;
        Form form;
        std::string bytes;
        std::function<void(const Contents&)> check;
    } rows[] = {
        {"legacy file", Form::Legacy, UserPrefsFile::encode(kLegacy),
         [](const Contents& c) {
             EXPECT_EQ(c.prefs.usersColors[1], "Blue" + B + "0-0-255");
             EXPECT_EQ(c.prefs.usersColors[2], "");
             EXPECT_TRUE(c.prefs.rememberWinSize);
             EXPECT_EQ(c.windowSize, QSize(700, 500));
             EXPECT_FALSE(c.windowPosition);
             // Font numbers count from 0 in the list given below: Chicago 0, Arial 1, Courier 2,
             // Times 3.
             EXPECT_EQ(c.prefs.currentFont, "Courier"); // font number 2
             EXPECT_EQ(c.prefs.currentFontSize, 12);
             EXPECT_TRUE(c.prefs.autoDeleteSavedFiles);
             EXPECT_EQ(c.prefs.autoDeleteStartingFrom, "5 2004");
             EXPECT_EQ(c.prefs.lineColor, "1-2-3"); // not in an older file
             EXPECT_EQ(c.prefs.userStartOfWeek, 5);
         }},
        {"legacy file naming its font", Form::Legacy,
         UserPrefsFile::encode({"", "", "", "", "0", "700", "500", "Geneva", "9", "false", "Mai 2004"}),
         [](const Contents& c) {
             // In the older form the font record is taken as a number only, so a name such as
             // "Geneva" gives "system".
             EXPECT_EQ(c.prefs.currentFont, "system");
             EXPECT_FALSE(c.prefs.rememberWinSize);
             // The file does hold 700 and 500, but with the flag at "0" no size is handed on.
             EXPECT_FALSE(c.windowSize);
             EXPECT_FALSE(c.prefs.autoDeleteSavedFiles);
             // "Mai" is not a month name the reader knows, so the month becomes -1 while the year
             // is kept.
             EXPECT_EQ(c.prefs.autoDeleteStartingFrom, "-1 2004");
         }},
        {"legacy file cut short", Form::Legacy, UserPrefsFile::encode({"Red" + B + "255-0-0"}),
         [](const Contents& c) {
             EXPECT_EQ(c.prefs.usersColors[0], "Red" + B + "255-0-0");
             // Records past the end of an older file read as empty text rather than keeping the
             // earlier value: the size becomes 0, and the start date has month -1 and nothing
             // after the space.
             EXPECT_EQ(c.prefs.usersColors[3], "");
             EXPECT_EQ(c.prefs.currentFont, "system");
             EXPECT_EQ(c.prefs.currentFontSize, 0);
             EXPECT_TRUE(c.prefs.autoDeleteSavedFiles); // only "false" turns it off
             EXPECT_EQ(c.prefs.autoDeleteStartingFrom, "-1 ");
         }},
        {"default file", Form::Current, UserPrefsFile::encode(UserPrefsFile::defaultRecords()),
         [](const Contents& c) {
             EXPECT_FALSE(c.prefs.rememberWinSize);
             EXPECT_FALSE(c.windowSize);
             EXPECT_EQ(c.prefs.currentFont, "System");
             EXPECT_EQ(c.prefs.currentFontSize, 10);
             EXPECT_EQ(c.prefs.WeekDayHeaderFontSize[6], 12);
             EXPECT_EQ(c.prefs.lineColor, "0-0-0");
             EXPECT_EQ(c.prefs.usersColors[3], "Yellow" + B + "255-255-0");
             EXPECT_EQ(c.prefs.userStartOfWeek, 1);
             EXPECT_FALSE(c.prefs.calWinIsMetal);
             EXPECT_EQ(c.prefs.prevNextFontColor, "75778A");
             EXPECT_EQ(c.prefs.prevNextFontID, 0);
             EXPECT_FALSE(c.prefs.dateInfoViewerIsEnabled);
         }},
        {"size without place, fonts by number", Form::Current,
         UserPrefsFile::encode(defaultsWith(
             {{1, "true" + B + "500" + B + "300"}, {3, "1"}, {11, "true" + B + "1-1-1" + B + "3" + B + "8"}})),
         [](const Contents& c) {
             EXPECT_EQ(c.windowSize, QSize(500, 300));
             // Record 1 has only the flag, width and height, and without further fields the
             // position stays unset instead of becoming 0,0.
             EXPECT_FALSE(c.windowPosition);
             EXPECT_EQ(c.prefs.currentFont, "Arial");
             // The weekday headers are records 10 to 16, so record 11 is index 1. Its font number
             // 3 gives Times, and its size of 8 is not kept: 12 comes out.
             EXPECT_TRUE(c.prefs.WeekDayHeaderHasColor[1]);
             EXPECT_EQ(c.prefs.WeekDayHeaderFont[1], "Times");
             EXPECT_EQ(c.prefs.WeekDayHeaderFontSize[1], 12);
         }},
        {"25 records", Form::Current, readFixture("user_prefs/records25.prf"),
         [](const Contents& c) {
             EXPECT_EQ(c.windowSize, QSize(640, 420));
             EXPECT_EQ(c.windowPosition, QPoint(60, 70));
             EXPECT_TRUE(c.prefs.hasPrinted);
             // The week start is record 26, past the end of this file, so the 5 comes from
             // shownBefore(), as do the metal look, the font ID and the viewer flag.
             EXPECT_EQ(c.prefs.userStartOfWeek, 5);
             EXPECT_TRUE(c.prefs.calWinIsMetal);
             EXPECT_EQ(c.prefs.prevNextFontColor, "75778A"); // the one the file's time showed
             EXPECT_EQ(c.prefs.prevNextFontID, 7);
             EXPECT_TRUE(c.prefs.dateInfoViewerIsEnabled);
         }},
        {"cut after three records", Form::Current, UserPrefsFile::encode(firstRecords(3)),
         [](const Contents& c) {
             EXPECT_EQ(c.prefs.currentFont, "System");
             // Two kinds of absent record meet here: the colours and header fonts become empty and
             // the header size 12, while the week start keeps its earlier 5.
             EXPECT_EQ(c.prefs.currentFontColor, "");
             EXPECT_EQ(c.prefs.WeekDayHeaderFont[0], "");
             EXPECT_EQ(c.prefs.WeekDayHeaderFontSize[0], 12);
             EXPECT_EQ(c.prefs.lineColor, "");
             EXPECT_EQ(c.prefs.usersColors[0], "");
             EXPECT_EQ(c.prefs.userStartOfWeek, 5);
         }},
        {"garbage records", Form::Current,
         UserPrefsFile::encode(defaultsWith({{1, "true" + B + "wide" + B + "tall" + B + "x"},
                                             {2, "zz"},
                                             {3, "-3"},
                                             {26, "8"},
                                             {28, "maybe"}})),
         [](const Contents& c) {
             // Words in number fields read as 0. The fourth field, "x", is enough for a position
             // to be present, and the absent fifth also counts as 0.
             EXPECT_EQ(c.windowSize, QSize(0, 0));
             EXPECT_EQ(c.windowPosition, QPoint(0, 0));
             // A size that is no number becomes 9, not the 0 that an older file cut short gives.
             EXPECT_EQ(c.prefs.currentFontSize, 9);
             // "-3" is taken as a font number that no font has, not as a font's name.
             EXPECT_EQ(c.prefs.currentFont, "system");
             // 8 is past the seven days and becomes 1, not the 5 shown before.
             EXPECT_EQ(c.prefs.userStartOfWeek, 1);
             EXPECT_FALSE(c.prefs.hasPrevNextFontColor);
             // "maybe" does not turn the colour on, and the earlier colour stays in place.
             EXPECT_EQ(c.prefs.prevNextFontColor, "123456");
         }},
        {"last record longer than the bytes left", Form::Current,
         UserPrefsFile::encode(firstRecords(2)) + "\xFF" + "Helv",
         [](const Contents& c) {
             // The byte \xFF announces 255 bytes, but only the four of "Helv" follow. They are
             // kept as record 3, and record 4 onwards is absent.
             EXPECT_EQ(c.prefs.currentFontSize, 10);
             EXPECT_EQ(c.prefs.currentFont, "Helv"); // what is there
             EXPECT_EQ(c.prefs.currentFontColor, "");
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        int lookups = 0;
        const auto fonts = [&lookups] {
            ++lookups;
            return std::vector<std::string>{"Chicago", "Arial", "Courier", "Times"};
        };
        r.check(UserPrefsFile::read(r.form, r.bytes, shownBefore(), fonts));
        // The row with font numbers in both record 3 and record 11 would count two if the list
        // were not kept after the first request.
        EXPECT_LE(lookups, 1); // the font list is asked for once at most
    }
}

TEST(UserPrefsFileRead, FontListAskedOnlyForAFontNumber)
{
    int lookups = 0;
    const auto fonts = [&lookups] {
        ++lookups;
        return std::vector<std::string>{};
    };
    // This file names its fonts, so the list is not needed. The count runs on through the next
    // read, which brings it to 1.
    UserPrefsFile::read(Form::Current, readFixture("user_prefs/full.prf"), DisplayPrefs(), fonts);
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(UserPrefsFile::read(Form::Current, UserPrefsFile::encode(defaultsWith({{3, "1"}})), DisplayPrefs(), fonts)
                  .prefs.currentFont,
              "system"); // no such font: the platform's own
    EXPECT_EQ(lookups, 1);
}

TEST(UserPrefsFileRead, ReadAndSavedAgainByteForByte)
{
    const std::string bytes = readFixture("user_prefs/full.prf");
    // No font list is passed, which works because this file has no font number to look up.
    const Contents c = UserPrefsFile::read(Form::Current, bytes, DisplayPrefs(), {});
    // Stops the test here if either is absent, as both are dereferenced on the next line.
    ASSERT_TRUE(c.windowSize && c.windowPosition);
    const QRect window(*c.windowPosition, *c.windowSize);
    EXPECT_EQ(UserPrefsFile::encode(UserPrefsFile::records(c.prefs, window)), bytes);
    // Starting from other preferences gives an equal result, so no field keeps a value from before
    // the read.
    EXPECT_EQ(UserPrefsFile::read(Form::Current, bytes, shownBefore(), {}).prefs, c.prefs); // the file holds all
}

// The record table, one record at a time: a file that differs from a new calendar's in that
// record alone reads and saves again as the same file, so every record is read from and
// written to its own place, into and out of its own field. Each form's positions run from 1
// in file order.
TEST(UserPrefsFileTable, EveryRecordIsReadAndWrittenAtItsOwnPlace)
{
    for (const Form form : {Form::Legacy, Form::Current}) {
        const std::vector<UserPrefsFile::Record>& table = UserPrefsFile::recordTable(form);
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(table[i].position, static_cast<int>(i + 1)) << table[i].name;
    }
    const std::vector<UserPrefsFile::Record>& table = UserPrefsFile::recordTable(Form::Current);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(UserPrefsFile::kRecordCount));

    // Reads the records and saves them again. The window's size and place are not part of c.prefs,
    // so record 1 can only come back by way of the bytes passed along.
    const auto savedAgain = [](const std::vector<std::string>& records) {
        const std::string bytes = UserPrefsFile::encode(records);
        const Contents c = UserPrefsFile::read(Form::Current, bytes, DisplayPrefs(), {});
        return UserPrefsFile::recordsKeepingPlace(c.prefs, bytes);
    };
    // The defaults go through one read and save first, so that later comparisons start from
    // records in the form that saving writes.
    const std::vector<std::string> plain = savedAgain(UserPrefsFile::defaultRecords());
    // A weekday header is a flag, a colour, a font and a size. The font is given by name because
    // savedAgain() passes no font list.
    const std::string header = "true" + B + "200-0-0" + B + "DejaVu Sans" + B + "14";
    // Entry i stands for record i + 1. A new record in the table needs an entry here at the same
    // place, written just as saving would write it, since the result is compared as text.
    const std::vector<std::string> other = {
        "true" + B + "640" + B + "420" + B + "60" + B + "70",
        "14",
        "DejaVu Serif",
        "10-20-30",
        "true",
        "true",
        "5 2025",
        "true" + B + "/pictures/sea.png",
        "32",
        header,
        header,
        header,
        header,
        header,
        header,
        header,
        "0-0-128",
        "true-250-240-230",
        "on",
        "Gr\xC3\xBCn" + B + "0-200-0",
        "Blau" + B + "0-0-200",
        "Rot" + B + "200-0-0",
        "Gelb" + B + "200-200-0",
        "true",
        "true",
        "2",
        "true",
        "true" + B + "FF8800" + B + "3",
        "true",
    };
    ASSERT_EQ(other.size(), table.size());
    for (const UserPrefsFile::Record& record : table) {
        SCOPED_TRACE(record.name);
        const auto at = static_cast<std::size_t>(record.position - 1);
        // A value equal to the plain one would let the test pass even if the record were never
        // read.
        ASSERT_NE(other[at], plain[at]);
        std::vector<std::string> file = plain;
        file[at] = other[at];
        // The whole list is compared, so a record saved to a place other than the one it was read
        // from shows up, and so does a change that spills into another record.
        EXPECT_EQ(savedAgain(file), file);
    }
}
