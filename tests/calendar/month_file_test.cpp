/*
 * Pins the byte layout of month files by comparing bytes with MonthFile::Month values. A file is
 * one header, made of the calendar name and four numbers, followed by day records of text, flag
 * and colour. The layout tests go through encode, decode or both in turn, so that the reader takes
 * back what the writer gives out. Decoder does the same reading from pieces, through feed calls
 * closed by one finish, and has to agree with decode.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "calendar/month_file.h"
#include "fixture_files.h"

namespace {

// Ends a header field. It is two bytes long, so a piece of input can end in its middle, and it may
// also stand inside a calendar name or a day's text.
const std::string A = "\xC2\xAE";
// Ends the header and each of the three fields of a day record.
const std::string B = "\x01";

std::string fixture(const std::string& name) { return readFixture("month_files/" + name); }

// A month with no entries: the text of such a day is its number and "\n", while an entry follows
// the number after "\r". The 1st is a Sunday, hence start cell 1 in a week from Sunday.
MonthFile::Month emptyFebruary2009()
{
    MonthFile::Month m{"Alice", 2009, 2, 1, 28, {}};
    for (int d = 1; d <= 28; ++d)
        m.days.push_back({std::to_string(d) + "\n", false, ""});
    return m;
}

} // namespace

TEST(MonthFile, WritesTheHeaderThenOneRecordPerDay)
{
    // The day count is 2 although March has 31 days: encode writes the number it is given.
    MonthFile::Month m{"Alice", 2009, 3, 1, 2, {}};
    m.days.push_back({"1\rDentist && lunch\rBring " + A, true, "255-0-0"});
    m.days.push_back({"2\n", false, ""});
    // An unset colour still gets its closing B, so day 2 ends in two of them. Without it the next
    // day's text would be read as a colour.
    EXPECT_EQ(MonthFile::encode(m), "Alice" + A + "2009" + A + "3" + A + "1" + A + "2" + A + B +
                                        "1\rDentist && lunch\rBring " + A + B + "true" + B + "255-0-0" + B +
                                        "2\n" + B + "false" + B + B);
}

TEST(MonthFile, MonthWithoutEntriesIsWrittenWhole)
{
    const std::string bytes = MonthFile::encode(emptyFebruary2009());
    std::string expected = "Alice" + A + "2009" + A + "2" + A + "1" + A + "28" + A + B;
    for (int d = 1; d <= 28; ++d)
        expected += std::to_string(d) + "\n" + B + "false" + B + B;
    EXPECT_EQ(bytes, expected);
    // decode returns an optional, and an empty one never equals a month, so this also fails when
    // the bytes are refused.
    EXPECT_EQ(MonthFile::decode(bytes), emptyFebruary2009());
}

// The same month saved under each first day of the week: only the stored start cell differs,
// and the writer gives back each file byte for byte.
TEST(MonthFile, FixturesFromEveryFirstWeekday)
{
    // March 1, 2009 is a Sunday: cell 1 when the week starts on Sunday, cell 7 when it starts on
    // Monday, cell 2 when it starts on Saturday.
    const std::pair<const char*, int> files[] = {{"sunday", 1},   {"monday", 7}, {"tuesday", 6},  {"wednesday", 5},
                                                 {"thursday", 4}, {"friday", 3}, {"saturday", 2}};
    const auto sunday = MonthFile::decode(fixture("march_2009_week_from_sunday.tib"));
    ASSERT_TRUE(sunday);
    for (const auto& [day, start] : files) {
        SCOPED_TRACE(day);
        const std::string bytes = fixture(std::string("march_2009_week_from_") + day + ".tib");
        const auto m = MonthFile::decode(bytes);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->user, "Alice");
        EXPECT_EQ(m->year, 2009);
        EXPECT_EQ(m->month, 3);
        EXPECT_EQ(m->startdate, start);
        EXPECT_EQ(m->daysInMonth, 31);
        EXPECT_EQ(m->days, sunday->days);
        EXPECT_EQ(MonthFile::encode(*m), bytes);
    }
    ASSERT_EQ(sunday->days.size(), 31u);
    // The header separator inside the entry is kept, because only B splits the day records. Index
    // 4 is day 5.
    EXPECT_EQ(sunday->days[4], (MonthFile::Day{"5\rDentist && lunch\rBring " + A + " card", true, "255-0-0"}));
    // The literal is split after \x9C because the "be" that follows would be read as more hex
    // digits of the escape.
    EXPECT_EQ(sunday->days[13].text, "14\r\xC3\x9C" "berstunden \xE6\x97\xA5\xE6\x9C\xAC\nsecond line");
    EXPECT_EQ(sunday->days[6], (MonthFile::Day{"7\n", false, ""}));
}

// The header counts 30 days but only three records follow. The last breaks off inside its text,
// which is kept with the flag false and the colour empty.
TEST(MonthFile, ShortFileKeepsTheRecordsItHolds)
{
    const auto m = MonthFile::decode(fixture("short_april_2010.tib"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->daysInMonth, 30);
    ASSERT_EQ(m->days.size(), 3u);
    EXPECT_EQ(m->days[0], (MonthFile::Day{"1\rfirst", true, "0-255-0"}));
    EXPECT_EQ(m->days[1], (MonthFile::Day{"2\n", false, ""}));
    EXPECT_EQ(m->days[2], (MonthFile::Day{"3\rcut sh", false, ""}));
}

// A file that ends before the last day of its month, or goes on past its last whole record, is
// cut short; the records it holds are read all the same. The day count the header stores plays
// no part: another program may have written any count there.
TEST(MonthFile, TellsAFileCutShort)
{
    const std::string whole = fixture("march_2009_week_from_sunday.tib");
    // Finds the B that closes day 2's colour, recognised by day 3's text right after it, and steps
    // past it. Three bytes more take in "3\n" and its B, which cuts the file before day 3's flag.
    const std::size_t afterDay2 = whole.find(B + "3\n") + 1;
    // Builds a month of blank days in which the stored count and the number of records can
    // disagree.
    const auto month = [](int year, int month, int stored, int days) {
        std::string bytes = "Alice" + A + std::to_string(year) + A + std::to_string(month) + A + "1" + A +
                            std::to_string(stored) + A + B;
        for (int d = 1; d <= days; ++d)
            bytes += std::to_string(d) + "\n" + B + "false" + B + B;
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        // Follows from the real length of the month: 28 records are whole for February 2009 but
        // one short for February 2024.
        bool cutShort;
        // Counts a broken last record too: 31 whole days and the stray "32\rno day" give 32.
        std::size_t days;
    } rows[] = {
        {"whole", whole, false, 31},
        {"cut in half", fixture("march_2009_cut_in_half.tib"), true, 14},
        {"cut after a whole record", whole.substr(0, afterDay2), true, 2},
        {"cut between a text and its flag", whole.substr(0, afterDay2 + 3), true, 3},
        {"bytes after the last day", whole + "32\rno day", true, 32},
        {"a header and nothing after it", whole.substr(0, whole.find(B) + 1), true, 0},
        {"February's 28 days, the header counting 31", month(2009, 2, 31, 28), false, 28},
        {"a leap February's 29 days, the header counting 28", month(2024, 2, 28, 29), false, 29},
        {"every day of March, the header counting none", month(2009, 3, 0, 31), false, 31},
        {"28 days of March, the header counting 28", month(2009, 3, 28, 28), true, 28},
        {"28 days of a leap February, the header counting 28", month(2024, 2, 28, 28), true, 28},
        {"one day, the header counting none", month(2009, 3, 0, 1), true, 1},
        {"no day, the header counting none", month(2009, 3, 0, 0), true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto m = MonthFile::decode(row.bytes);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->cutShort, row.cutShort);
        EXPECT_EQ(m->days.size(), row.days);
    }
}

TEST(MonthFile, BadHeadersAreNotMonths)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixturePath("month_files/bad"))) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_FALSE(MonthFile::decode(readFixture("month_files/bad/" + entry.path().filename().string())));
        ++files;
    }
    // Keeps the loop from passing on an empty or thinned-out folder.
    EXPECT_GE(files, 8);
    // Only four fields stand before B; the day count is missing.
    EXPECT_FALSE(MonthFile::decode("Alice" + A + "2009" + A + "3" + A + "1" + B));
    // The header ends at the first B, so here it is empty and the good fields after it do not
    // count.
    EXPECT_FALSE(MonthFile::decode(B + "Alice" + A + "2009" + A + "3" + A + "1" + A + "31" + A + B));
}

TEST(MonthFile, HeaderLimits)
{
    // No day records follow; a header alone is enough for decode to return a month.
    const auto header = [](const std::string& year, const std::string& month) {
        return "Alice" + A + year + A + month + A + "1" + A + "31" + A + B;
    };
    EXPECT_TRUE(MonthFile::decode(header("1", "1")));
    EXPECT_TRUE(MonthFile::decode(header("9999", "12")));
    EXPECT_FALSE(MonthFile::decode(header("-5", "3")));
    // Too large for a 32-bit int: it has to be refused, not wrapped into some other year.
    EXPECT_FALSE(MonthFile::decode(header("99999999999", "3")));
    EXPECT_FALSE(MonthFile::decode(header("2009", "")));
    // Decimal fields begin with their number.
    EXPECT_EQ(MonthFile::decode(header("2009x", "3.9"))->month, 3);
}

// The name "Caf®e®" puts two separators of its own into the header, and its last one meets the one
// that ends the field. The four numbers therefore have to be found from the end of the header,
// with everything before them left to the name.
TEST(MonthFile, CalendarNameHoldingChr174StaysWhole)
{
    MonthFile::Month m = emptyFebruary2009();
    m.user = "Caf" + A + "e" + A;
    const auto back = MonthFile::decode(MonthFile::encode(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
    // A header without its final separator is read by position.
    const auto plain = MonthFile::decode("Alice" + A + "2009" + A + "3" + A + "1" + A + "31" + B + "1\n" + B);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->user, "Alice");
    EXPECT_EQ(plain->daysInMonth, 31);
    // The record stops after its text, without flag or colour, and still counts as a day.
    EXPECT_EQ(plain->days.size(), 1u);
}

TEST(MonthFile, RecordBreakersAreDropped)
{
    // The explicit length 10 carries the text past its NUL; built from the bare literal, the
    // string would end at "le". A \x01 left in any of these fields would end that field early and
    // shift all that follows.
    MonthFile::Month m{"Al\x01ice", 2009, 3, 1, 1, {{std::string("1\rtab\x01le\0s", 10), true, "1\x01-2-3"}}};
    const auto back = MonthFile::decode(MonthFile::encode(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->user, "Alice");
    ASSERT_EQ(back->days.size(), 1u);
    EXPECT_EQ(back->days[0], (MonthFile::Day{"1\rtables", true, "1-2-3"}));
}

// Breakers at either end of a field, side by side and alone, of both kinds.
TEST(MonthFile, RecordBreakersAreDroppedWhereverTheyStand)
{
    // Lengths are given because the texts hold NULs: the third is "1", "\r", four breakers and
    // "y", 7 bytes. The first literal is split so that the digit 1 does not join the \x01 escape.
    const struct {
        std::string text;
        std::string kept;
    } table[] = {
        {std::string("\x01" "1\rx", 4), "1\rx"},
        {std::string("1\rx\0", 4), "1\rx"},
        {std::string("1\r\0\x01\0\x01y", 7), "1\ry"},
        {std::string("\0", 1), ""},
        {std::string("1\r") + std::string(70000, 'a') + '\x01' + std::string(5, 'b') + '\0', "1\r" + std::string(70000, 'a') + "bbbbb"},
    };
    for (const auto& row : table) {
        MonthFile::Month m{"Alice", 2009, 3, 1, 1, {{row.text, false, ""}}};
        const auto back = MonthFile::decode(MonthFile::encode(m));
        ASSERT_TRUE(back);
        // A text made only of breakers comes back empty, but its day must not vanish.
        ASSERT_EQ(back->days.size(), 1u);
        EXPECT_EQ(back->days[0].text, row.kept);
    }
}

// Read from a file, the bytes come a piece at a time, cut anywhere.
TEST(MonthFile, DecodesTheSameFromPieces)
{
    // Besides a whole file: a NUL within a text with a break in day 2, a header that B never
    // closes, and bytes that are no month.
    const std::string inputs[] = {
        fixture("march_2009_week_from_sunday.tib"),
        "Al" + A + "2009" + A + "3" + A + "1" + A + "31" + A + B + std::string("1\ra\0b", 6) + B + "true" + B +
            "255-0-0" + B + "2\rcut sh",
        "Al" + A + "2009" + A + "3" + A + "1" + A + "31" + A,
        "no month at all",
    };
    for (const std::string& bytes : inputs) {
        const auto whole = MonthFile::decode(bytes);
        // Step 1 splits even the two-byte separator between two feeds; the longer steps put
        // several fields, or parts of them, into one piece.
        for (std::size_t step : {1, 2, 7, 64}) {
            MonthFile::Decoder decoder;
            // substr shortens the last piece to the bytes that are left.
            for (std::size_t at = 0; at < bytes.size(); at += step)
                decoder.feed(std::string_view(bytes).substr(at, step));
            // Both sides are optionals, so refused input must be refused in pieces as well.
            EXPECT_EQ(decoder.finish(), whole) << step;
        }
    }
}

// A month of long entries read a piece at a time: each field is made once at its length, not
// grown piece by piece (which copies a long text over and over and leaves room unused in it).
TEST(MonthFile, FieldsReadInPiecesTakeNoMoreRoomThanTheyHold)
{
    // Texts grow from 7,000 to 217,000 characters, so with 64 KiB pieces the first days fit inside
    // one piece and the last needs several.
    MonthFile::Month m{"Alice", 2009, 3, 1, 31, {}};
    for (int d = 1; d <= 31; ++d)
        m.days.push_back({std::to_string(d) + "\r" + std::string(static_cast<std::size_t>(d) * 7000, 'x'), d % 2 == 0,
                          d % 2 == 0 ? "255-0-0" : ""});
    const std::string bytes = MonthFile::encode(m);
    // An empty string already reports the room inside the object itself, so short fields cannot
    // show less than this.
    const std::size_t smallest = std::string().capacity();
    for (std::size_t step : {64 * 1024, 4096, 7}) {
        MonthFile::Decoder decoder;
        for (std::size_t at = 0; at < bytes.size(); at += step)
            decoder.feed(std::string_view(bytes).substr(at, step));
        const auto back = decoder.finish();
        // Stops the test here on a refused month, before back is dereferenced below.
        ASSERT_EQ(back, m) << step;
        for (const MonthFile::Day& day : back->days) {
            EXPECT_EQ(day.text.capacity(), std::max(day.text.size(), smallest)) << step << " " << day.text.substr(0, 2);
            EXPECT_EQ(day.color.capacity(), std::max(day.color.size(), smallest)) << step << " " << day.text.substr(0, 2);
        }
    }
}

TEST(MonthFile, FileName)
{
    EXPECT_EQ(MonthFile::fileName("March", 2009), "March 2009.tib");
    EXPECT_EQ(MonthFile::fileName("M\xC3\xA4rz", 2009), "M\xC3\xA4rz 2009.tib");
    // A slash would turn the name into a path into another folder.
    EXPECT_FALSE(MonthFile::fileName("a/b", 2009));
    // Length 3 keeps the NUL, at which C file calls would cut the name short.
    EXPECT_FALSE(MonthFile::fileName(std::string("a\0b", 3), 2009));
}
