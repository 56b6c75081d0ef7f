/*
 * Checks how weekday and month names go into a two-line translations file and come back, and which
 * names are refused. The file form is tried first, through encode(), decode() and load(). The name
 * rules are then run directly, where the result gives a 1-based index and a rule, and through the
 * calendar's loadExt methods, where a refused line returns false, keeps the old names and puts a
 * message in fake().messages. Tests that read those messages need the list to hold nothing from an
 * earlier test.
 */
#include <gtest/gtest.h>

#include "calendar/calendar_class.h"
#include "calendar/translations_file.h"
#include "support/fake_services.h"
#include "support/temp_home.h"

namespace {

std::vector<std::string> englishWeekDays() { return CalendarClass().weekDayNames; }
std::vector<std::string> englishMonths() { return CalendarClass().monthNames; }

} // namespace

// encode() writes seven weekday fields and twelve month fields however many names it gets, so two
// empty lists still give 7 and 12 semicolons.
TEST(TranslationsFile, WrittenWithOneCrAndNoFinalLineEnd)
{
    EXPECT_EQ(TranslationsFile::encode(englishWeekDays(), englishMonths()),
              "Sunday;Monday;Tuesday;Wednesday;Thursday;Friday;Saturday;\r"
              "January;February;March;April;May;June;July;August;September;October;November;December;");
    // Empty names stand as nothing before their ";".
    EXPECT_EQ(TranslationsFile::encode({}, {}), ";;;;;;;\r;;;;;;;;;;;;");
}

TEST(TranslationsFile, EveryLineEndReadsTheSame)
{
    const std::string cr = TempHome::fixture("translations/Translations.txt");
    for (const char* name : {"translations/Translations.txt", "translations/french_lf.txt",
                             "translations/french_crlf.txt"}) {
        SCOPED_TRACE(name);
        // A new calendar for each file, so names loaded from the one before cannot pass for this
        // one's.
        CalendarClass date;
        TranslationsFile::load(TempHome::fixture(name), date);
        EXPECT_EQ(date.convertDayOfWeekToString(1), "Dimanche");
        EXPECT_EQ(date.convertMonthToString(2), "F\xC3\xA9vrier");
        // The literal is split because "c" is a hex digit and would otherwise be read as part of
        // the \xA9 escape.
        EXPECT_EQ(date.convertMonthToString(12), "D\xC3\xA9" "cembre");
        // encode() has to leave this thirteenth entry out, or its extra ";" would make the bytes
        // below differ from cr.
        EXPECT_EQ(date.monthNames.size(), 13u); // the empty entry after the last ";"
        // Written again, it is the CR form byte for byte.
        EXPECT_EQ(TranslationsFile::encode(date.weekDayNames, date.monthNames), cr);
    }
    EXPECT_TRUE(fake().messages.empty());
}

TEST(TranslationsFile, LinesEndAtTheFirstLineEndOfAnyKind)
{
    struct Row { const char* bytes; const char* weekDays; const char* months; };
    // "\r\n" counts as one line end but "\n\r" as two: in "a\n\rb" the second line is empty and
    // "b" is a third, which is dropped.
    for (const Row r : {Row{"a\rb\rc", "a", "b"}, Row{"a\nb\nc", "a", "b"}, Row{"a\r\nb\r\nc", "a", "b"},
                        Row{"a\n\rb", "a", ""}, Row{"a", "a", ""}, Row{"", "", ""}, Row{"\rb", "", "b"}}) {
        const TranslationsFile::Lines lines = TranslationsFile::decode(r.bytes);
        EXPECT_EQ(lines.weekDays, r.weekDays) << r.bytes;
        EXPECT_EQ(lines.months, r.months) << r.bytes;
    }
}

TEST(MonthNameCheck, NamesTheFailingMonthAndRule)
{
    const std::string long230(230, 'x');
    // Puts name in place of the 1-based month. failing is the month reported, 0 for none, and
    // sameAs is the earlier month it repeats: with "March" as January, month 3 fails against month
    // 1.
    struct Row { int month; std::string name; int failing; int sameAs; const char* rule; };
    const Row rows[] = {
        {3, "M\xC3\xA4rz", 0, 0, ""},
        {3, long230, 0, 0, ""},
        {3, "Mois de mars", 0, 0, ""},
        {3, "", 3, 0, "cannot be empty"},
        {4, " ", 4, 0, "cannot be blank"},
        {4, "   ", 4, 0, "cannot be blank"},
        {4, " Avril", 0, 0, ""},
        {12, "D\xE9" "cembre", 12, 0, "must be UTF-8 text"},
        {12, "D\xC3", 12, 0, "must be UTF-8 text"},
        {5, ".", 5, 0, "cannot be \".\" or \"..\""},
        {5, "..", 5, 0, "cannot be \".\" or \"..\""},
        {6, "../x", 6, 0, "cannot hold \"/\""},
        {7, "a\tb", 7, 0, "cannot hold a control character"},
        {7, "a\x7f", 7, 0, "cannot hold a control character"},
        {8, "a;b", 8, 0, "cannot hold \";\""},
        {9, long230 + "y", 9, 0, "can be at most 230 bytes long"},
        {10, "March", 10, 3, "must differ from every other month's name"},
        {1, "March", 3, 1, "must differ from every other month's name"},
    };
    for (const Row& r : rows) {
        std::vector<std::string> names = englishMonths();
        names[static_cast<std::size_t>(r.month - 1)] = r.name;
        const auto problem = checkMonthNames(names);
        SCOPED_TRACE(r.name);
        if (r.failing == 0) {
            EXPECT_FALSE(problem);
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->index, r.failing);
        EXPECT_EQ(problem->sameAs, r.sameAs);
        EXPECT_EQ(problem->rule, r.rule);
    }
    // A list that is too short fails at its first absent month, here the one after "a" and "b".
    EXPECT_EQ(checkMonthNames({"a", "b"})->index, 3);
}

TEST(MonthNameCheck, StartUpRefusesATableItWouldRefuseTyped)
{
    // 231 bytes in one name: too long to name "<name> 9999.tib.unreadable 99".
    CalendarClass date;
    std::string line;
    // The other eleven names are short and distinct, so only April can be the cause of the
    // refusal.
    for (int m = 1; m <= 12; ++m)
        line += (m == 4 ? std::string(231, 'a') : "m" + std::to_string(m)) + ";";
    EXPECT_FALSE(date.loadExtMonths(line));
    EXPECT_EQ(date.convertMonthToString(4), "April");
    EXPECT_EQ(fake().messages, std::vector<std::string>{"Translation imports failed. The name for April is refused: "
                                                        "a month name can be at most 230 bytes long."});
}

TEST(WeekDayNameCheck, OnlyControlCharactersSemicolonsAndBytesThatAreNotUtf8Fail)
{
    CalendarClass date;
    // Unlike months, weekdays may be empty or alike: days 1, 5 and 6 are empty here, and 2 and 3
    // are both "Lundi".
    EXPECT_TRUE(date.loadExtWeekNames(";Lundi;Lundi;a b;;;x;"));
    EXPECT_EQ(date.convertDayOfWeekToString(1), "");
    EXPECT_EQ(date.convertDayOfWeekToString(4), "a b");
    EXPECT_TRUE(fake().messages.empty());

    EXPECT_FALSE(date.loadExtWeekNames("Sun;Mon;Tue\x01;Wed;Thu;Fri;Sat;"));
    // "Mon" was a good name, yet day 2 is unchanged: one bad name refuses the whole line.
    EXPECT_EQ(date.convertDayOfWeekToString(2), "Lundi");
    // The message says "Tuesday" although the calendar holds "Lundi" for that day by now.
    EXPECT_EQ(fake().messages, std::vector<std::string>{"Translation imports failed. The name for Tuesday is "
                                                        "refused: a weekday name cannot hold a control character."});

    std::vector<std::string> names = englishWeekDays();
    names[5] = "Fri\ryay";
    ASSERT_TRUE(checkWeekDayNames(names));
    EXPECT_EQ(checkWeekDayNames(names)->index, 6);
    // Friday is put back so that the third name is the only bad one.
    names[5] = "Friday";
    names[2] = "Mardi \xE0 midi";
    ASSERT_TRUE(checkWeekDayNames(names));
    EXPECT_EQ(checkWeekDayNames(names)->index, 3);
    EXPECT_EQ(checkWeekDayNames(names)->rule, "must be UTF-8 text");
}
