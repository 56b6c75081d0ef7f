/*
 * Checks the text exported for a range of months, from the day texts taken out of one month file's
 * bytes up to whole exports compared with golden files. Most tests pass exportText a DayTextSource
 * made by calendar(), which reads the fixture folder by month name and year. The last two tests go
 * below that: one hands hand-built bytes to dayTextsOfMonthFile, the other writes files of several
 * kinds into a temporary home and checks both the texts and the FileRead result.
 */
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "calendar/month_file.h"
#include "export/text_export.h"
#include "framework/folder_item.h"
#include "support/temp_home.h"

using namespace text_export;

namespace {

const std::vector<std::string> kEnglish = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

// The returned function holds its own copies of the folder and the names, so it stays usable after
// this call ends and ignores later changes to the caller's list.
DayTextSource calendar(const std::vector<std::string>& names = kEnglish)
{
    const FolderItem folder(TempHome::fixturePath("text_export/Alice"));
    return [folder, names](int month, int year) {
        // February has 29 days here in every year, so this source does not drop the 29th itself;
        // the February test needs that to see the day left out for 2007.
        static const int lengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return dayTextsOfCalendarMonth(folder, names[static_cast<std::size_t>(month - 1)], year,
                                       lengths[month - 1])
            .days;
    };
}

void expectGolden(const std::string& text, const std::string& name)
{
    const std::string expected = TempHome::fixture("text_export/" + name);
    if (text != expected) {
        // Written in binary so the bytes can be compared with the golden file unchanged; the name
        // is relative, so it lands in the working directory.
        std::ofstream(name + ".actual", std::ios::binary) << text;
        ADD_FAILURE() << name << " differs; the text written is in " << name << ".actual";
    }
}

} // namespace

// November 2006 to March 2007 crosses the year, skips January (no file) and leaves out March,
// whose file has no month's header.
TEST(TextExport, ForwardRange)
{
    expectGolden(exportText({11, 2006}, 5, kEnglish, calendar()), "forward_november_2006.txt");
}

TEST(TextExport, BackwardRange)
{
    // A negative count runs back from the first month, which counts as one: March 2007 and -5
    // reach November 2006.
    expectGolden(exportText({3, 2007}, -5, kEnglish, calendar()), "backward_march_2007.txt");
}

TEST(TextExport, FebruaryTheTwentyNinthOnlyInALeapYear)
{
    const std::string leap = exportText({2, 2008}, 1, kEnglish, calendar());
    EXPECT_EQ(leap, "February 29, 2008\n\nLeap day\n\n" + std::string(58, '-') + "\n");
    EXPECT_EQ(exportText({2, 2007}, 1, kEnglish, calendar()).find("not a day"), std::string::npos);
}

TEST(TextExport, NamesChooseTheFilesAndTheHeadings)
{
    std::vector<std::string> names = kEnglish;
    names[2] = "Mars";
    const std::string text = exportText({3, 2007}, 1, names, calendar(names));
    EXPECT_EQ(text, "Mars 2, 2007\n\nsaved under another name\n\n" + std::string(58, '-') + "\n");
    // A name that is no plain file name reads nothing, and nothing outside the folder.
    names[10] = "../Alice/November";
    // The path would lead back into the fixture folder to a file that exists, so an empty result
    // shows that the name itself was refused.
    EXPECT_EQ(exportText({11, 2006}, 1, names, calendar(names)), "");
}

TEST(TextExport, RangeWithoutEntriesIsEmpty)
{
    EXPECT_EQ(exportText({1, 2007}, 1, kEnglish, calendar()), "");
    EXPECT_EQ(exportText({6, 1999}, -25, kEnglish, calendar()), "");
}

TEST(TextExport, LastMonthAndProposedName)
{
    // The first month is part of the count, so the last one lies one step less away: 4 from
    // November 2006 ends in February 2007, and -2 from January 2007 in December 2006.
    struct Case {
        MonthYear first;
        int count;
        MonthYear last;
    } cases[] = {
        {{3, 2006}, 1, {3, 2006}},   {{3, 2006}, -3, {1, 2006}},  {{11, 2006}, 4, {2, 2007}},
        {{1, 2006}, 25, {1, 2008}},  {{12, 2007}, -25, {12, 2005}}, {{1, 2007}, -2, {12, 2006}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastMonthOfRange(c.first, c.count), c.last) << c.first.month << "/" << c.first.year << " " << c.count;
    // The first year is text and is kept as given, leading zero included.
    EXPECT_EQ(proposedFileName("March", "02006", "January", 2006), "March 02006 - January 2006.txt");
    EXPECT_EQ(proposedFileName("Ma/rch", "2006", "Jan/", 2006), "Ma-rch 2006 - Jan- 2006.txt");
}

TEST(TextExport, DayTextsOfAMonthFileByPosition)
{
    const std::string A = "\xC2\xAE";
    const std::string B = "\x01";
    // The header names another month: the days are taken by position all the same. Holding 4 of
    // December's 31 days, the file is cut short, whatever day count its header stores.
    const std::string bytes = "Alice" + A + "2006" + A + "12" + A + "6" + A + "4" + A + B + "1\rone" + B + "false" + B +
                              B + "2\nA &&&& B\nsecond" + B + "true" + B + "0-0-255" + B + "3" + B + "false" + B + B +
                              "4\r\r" + B + "false" + B + B;
    const MonthTexts month = dayTextsOfMonthFile(bytes, 5);
    EXPECT_EQ(month.read, FileRead::Damaged);
    const DayTexts& days = month.days;
    // Texts are indexed by day number, so 5 days need 6 elements.
    ASSERT_EQ(days.size(), 6u);
    EXPECT_EQ(days[1], "one");
    EXPECT_EQ(days[2], "A && B\rsecond");
    EXPECT_EQ(days[3], "");  // only the day number
    EXPECT_EQ(days[4], "\r"); // the breaks after the number line stay
    EXPECT_EQ(days[5], "");  // past the end
}

// Each month file is read as the calendar window reads a month by its name: one that cannot be
// read or is no month file gives nothing, one cut short the days it still holds.
class TextExportFiles : public TempHome {};

TEST_F(TextExportFiles, WhatEachKindOfMonthFileGives)
{
    MonthFile::Month march{"Alice", 2007, 3, 5, 31, {}};
    // Only days 1 and 31 hold text, so a file cut in half keeps "first" and loses "last"; the days
    // between hold just their number line and must come out empty.
    for (int d = 1; d <= 31; ++d)
        march.days.push_back({std::to_string(d) + (d == 1 ? "\rfirst" : d == 31 ? "\rlast" : "\n"), false, ""});
    const std::string whole = MonthFile::encode(march);
    std::mt19937 random(3000);
    std::string noise(3000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());

    struct Row {
        const char* name;
        std::string bytes;
        FileRead read;
        const char* first;
        const char* last;
    };
    const Row rows[] = {
        {"whole", whole, FileRead::Whole, "first", "last"},
        {"random bytes", noise, FileRead::Unreadable, "", ""},
        {"no month's header", "garbage\x01" "1\rSpring\x01" "false\x01\x01", FileRead::Unreadable, "", ""},
        {"cut in half", whole.substr(0, whole.size() / 2), FileRead::Damaged, "first", ""},
        {"bytes after the last day", whole + "32\rno day", FileRead::Damaged, "first", "last"},
        {"over 16 MB", "", FileRead::Unreadable, "", ""},
    };
    const FolderItem folder(home());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(home() / "March 2007.tib", row.bytes);
        // Empty bytes mark the oversized row, whose file is stretched to one byte over the limit.
        if (row.bytes.empty())
            std::filesystem::resize_file(home() / "March 2007.tib", MonthFile::kMaxBytes + 1);
        const MonthTexts texts = dayTextsOfCalendarMonth(folder, "March", 2007, 31);
        EXPECT_EQ(texts.read, row.read);
        ASSERT_EQ(texts.days.size(), 32u);
        EXPECT_EQ(texts.days[1], row.first);
        EXPECT_EQ(texts.days[31], row.last);
        for (int d = 2; d < 31; ++d)
            EXPECT_EQ(texts.days[static_cast<std::size_t>(d)], "") << d;
    }
    // No April file was written, and that is told apart from one that cannot be read.
    EXPECT_EQ(dayTextsOfCalendarMonth(folder, "April", 2007, 30).read, FileRead::Missing);
}
