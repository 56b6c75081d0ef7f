/*
 * Checks the calendar's date arithmetic and its month and weekday names, both the built-in English
 * ones and those loaded from a translation. Weekdays are numbered from 1 for Sunday to 7 for
 * Saturday. The date calls read plain year, month and day fields, so a test sets these first. A
 * table of names is one line with a semicolon after each name; a faulty one is refused whole, with
 * a message collected by the fake services.
 */
#include <gtest/gtest.h>

#include "calendar/calendar_class.h"
#include "support/fake_services.h"

TEST(CalendarClass, EnglishNamesFromConstruction)
{
    CalendarClass c;
    EXPECT_EQ(c.convertMonthToString(1), "January");
    EXPECT_EQ(c.convertMonthToString(12), "December");
    EXPECT_EQ(c.convertDayOfWeekToString(7), "Saturday");
    EXPECT_EQ(c.monthNames.size(), 12u);
    EXPECT_EQ(c.weekDayNames.size(), 7u);
    c.year = 2024, c.month = 5, c.day = 17; // a Friday
    EXPECT_EQ(c.convertMonthToString(), "May");
    // A weekday number of 0 asks for the day of the date held in the fields.
    EXPECT_EQ(c.convertDayOfWeekToString(0), "Friday");
}

TEST(CalendarClass, DaysInMonth)
{
    struct Row { int year, month, days; };
    // 2000 is a leap year because 400 divides it, and 1900 is not because only 100 does. Month
    // numbers outside 1 to 12 give 0 days.
    for (const Row r : {Row{2000, 2, 29}, Row{2024, 2, 29}, Row{1900, 2, 28}, Row{2023, 2, 28}, Row{2023, 4, 30},
                        Row{2023, 12, 31}, Row{2023, 13, 0}, Row{2023, 0, 0}}) {
        CalendarClass c;
        c.year = r.year;
        EXPECT_EQ(c.figureDaysInMonth(r.month), r.days) << r.year << "-" << r.month;
    }
}

TEST(CalendarClass, StartDateSetsDayToOne)
{
    CalendarClass c;
    c.year = 2024, c.month = 3, c.day = 31;
    // Friday is 6 when Sunday is 1. The call moves the day field to 1 and leaves it there, so a
    // caller that still needs the old day must keep it.
    EXPECT_EQ(c.figureStartDate(), 6); // 1 March 2024 was a Friday
    EXPECT_EQ(c.day, 1);
    // Setting the month of a 31st to February keeps plain fields: no roll into March.
    c.day = 31;
    c.month = 2;
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.figureStartDate(), 5); // 1 February 2024: Thursday
}

TEST(CalendarClass, WeekdaysAcrossCenturies)
{
    struct Row { int y, m, d, wd; };
    // The Gregorian rules are carried back to year 1, whose first day is then a Monday, number 2.
    for (const Row r : {Row{1, 1, 1, 2}, Row{1752, 9, 14, 5}, Row{1900, 1, 1, 2}, Row{2000, 1, 1, 7},
                        Row{2026, 12, 17, 5}, Row{9999, 12, 31, 6}}) {
        EXPECT_EQ(Date::weekdayOf(r.y, r.m, r.d), r.wd) << r.y << "-" << r.m << "-" << r.d;
    }
}

TEST(CalendarClass, RangeInMonths)
{
    CalendarClass c;
    // Both end months count, so December to January is 2 and a month with itself is 1. A range
    // that runs backwards is negative, and there is no result of 0 for the same month.
    EXPECT_EQ(c.figureRangeInMonthsBetweenDates(12, 2023, 1, 2024), 2);
    EXPECT_EQ(c.figureRangeInMonthsBetweenDates(1, 2024, 12, 2023), -2);
    EXPECT_EQ(c.figureRangeInMonthsBetweenDates(5, 2024, 5, 2024), 1);
}

TEST(CalendarClass, LoadsTranslatedNames)
{
    CalendarClass c;
    EXPECT_TRUE(c.loadExtMonths("  Janvier;Fevrier;Mars;Avril;Mai;Juin;Juillet;Aout;Septembre;Octobre;Novembre;Decembre; "));
    // The space after the last semicolon leaves an empty thirteenth name, which is why looking up
    // "" below gives 13 and not -1.
    EXPECT_EQ(c.monthNames.size(), 13u);
    EXPECT_EQ(c.convertMonthToString(12), "Decembre");
    EXPECT_EQ(c.convertMonthStringToInteger("Mars"), 3);
    EXPECT_EQ(c.convertMonthStringToInteger("January"), -1);
    EXPECT_EQ(c.convertMonthStringToInteger(""), 13);
    // Spaces inside a name are kept; only those around the line are dropped.
    EXPECT_TRUE(c.loadExtWeekNames("Dim anche;Lundi;Mardi;Mercredi;Jeudi;Vendredi;Samedi;"));
    EXPECT_EQ(c.convertDayOfWeekToString(1), "Dim anche");
    EXPECT_TRUE(fake().messages.empty());
}

TEST(CalendarClass, RefusesTablesThatCannotNameFiles)
{
    // Each refusal says which name is wrong, and why.
    const auto told = [](const std::string& why) { return "Translation imports failed. The name for " + why + "."; };
    // Names that are missing count as empty, so "Jan;Feb;" is refused at March, the first one
    // without a name.
    const std::pair<std::string, std::string> rows[] = {
        {"Jan;Feb;", told("March is refused: a month name cannot be empty")}, // too few
        {"a;b;c;d;e;f;g;h;i;j;k;", told("December is refused: a month name cannot be empty")},
        {"a;b;c;d;e;f;g;h;i;j;k;../x;", told("December is refused: a month name cannot hold \"/\"")},
        {"a;b;c;d;e;f;g;h;i;j;k;a;",
         told("December is refused: a month name must differ from every other month's name (January has it too)")},
        {"a;b;c;d;e;f;g;h;i;j;k;..;", told("December is refused: a month name cannot be \".\" or \"..\"")},
        {"a;b;c;d;e;f;g;h;i;j;k;l\x01;", told("December is refused: a month name cannot hold a control character")},
    };
    for (const auto& [line, message] : rows) {
        SCOPED_TRACE(line);
        fake().messages.clear();
        CalendarClass c;
        EXPECT_FALSE(c.loadExtMonths(line));
        // The refusal covers the whole table: "a" was a usable first name, yet January is still in
        // place.
        EXPECT_EQ(c.convertMonthToString(1), "January");
        EXPECT_EQ(fake().messages, std::vector<std::string>{message});
    }
    // A blank line changes nothing, silently.
    fake().messages.clear();
    CalendarClass c;
    EXPECT_FALSE(c.loadExtMonths("   "));
    EXPECT_TRUE(fake().messages.empty());
}
