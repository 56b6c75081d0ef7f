// Month files are known by their content when their name does not say what they are, as with
// a month saved under a name of the user's choice.

#include <gtest/gtest.h>

#include <filesystem>

#include "calendar/file_types.h"
#include "calendar/month_file.h"
#include "calendar/fixture_files.h"

// Each sample is tried under its own name and under one without the extension, where only the
// bytes can tell what it is.
TEST(MonthFileTypes, MonthFilesWithoutExtension)
{
    for (const auto& entry : std::filesystem::directory_iterator(fixturePath("month_files"))) {
        // Skips folders such as bad, whose files are not months.
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = readFixture("month_files/" + name);
        EXPECT_EQ(fileTypeOfContent(name, bytes), FileTypes::pCalendar);
        EXPECT_EQ(fileTypeOfContent("March 2009 (copy)", bytes), FileTypes::pCalendar);
    }
}

TEST(MonthFileTypes, CalendarNameHoldingChr174)
{
    MonthFile::Month m;
    m.user = "Caf\xC2\xAE";
    m.year = 2009;
    m.month = 3;
    m.startdate = 1;
    m.daysInMonth = 31;
    // One record of 31 is enough: a month cut short is still known as a month.
    m.days.push_back({"1\n", false, ""});
    EXPECT_EQ(fileTypeOfContent("March 2009 (copy)", MonthFile::encode(m)), FileTypes::pCalendar);
}

TEST(MonthFileTypes, LegacyMonthFilesAndNonMonths)
{
    for (const char* name : {"all_line_kinds", "mac_roman_text", "utf8_text", "hostile_user"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fileTypeOfContent(name, readFixture(std::string("legacy_month_files/") + name)),
                  FileTypes::pTextSave);
    }
    // The bytes are passed under a name without .tib, so the extension cannot decide. Only the
    // month type is ruled out; which type they get instead is left open.
    for (const char* name : {"four_fields.tib", "month_13.tib", "empty.tib", "binary.tib"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(fileTypeOfContent("March 2009", readFixture(std::string("month_files/bad/") + name)),
                  FileTypes::pCalendar);
    }
}
