// Property: whatever a month holds, writing it and reading it back restores every day's
// text, flag and colour byte for byte.

#include <gtest/gtest.h>

#include <random>

#include "calendar/calendar_class.h"
#include "calendar/month_file.h"

namespace {

// Pieces that have broken line- or separator-based formats before: line breaks, escaped
// ampersands, the header separator itself, multi-byte UTF-8 and words a reader might take for
// a field.
const std::vector<std::string> kPieces = {
    "\r", "\n", "\r\n", "&&", "&", "\xC2\xAE", "\xC2", "\xAE", "\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC",
    "\xF0\x9F\x8E\x82", "true", "false", "-", "255-0-0", " ", "Dentist", "12", "\t",
};

std::string randomText(std::mt19937& rng, int maxPieces)
{
    std::uniform_int_distribution<int> count(0, maxPieces);
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    std::string s;
    for (int n = count(rng); n > 0; --n)
        s += kPieces[piece(rng)];
    return s;
}

MonthFile::Month randomMonth(std::mt19937& rng)
{
    std::uniform_int_distribution<int> year(1, 9999), month(1, 12), start(1, 7), days(28, 31), bit(0, 1),
        component(0, 255);
    MonthFile::Month m;
    m.user = "User " + randomText(rng, 3);
    m.year = year(rng);
    m.month = month(rng);
    m.startdate = start(rng);
    // Any stored day count, as another program may write: only the month's own days are records.
    m.daysInMonth = days(rng);
    for (int d = 1; d <= daysInMonthOf(m.year, m.month); ++d) {
        MonthFile::Day day;
        day.text = std::to_string(d) + (bit(rng) ? "\n" : "\r") + randomText(rng, 12);
        day.flagged = bit(rng) == 1;
        if (day.flagged || bit(rng))
            day.color = std::to_string(component(rng)) + "-" + std::to_string(component(rng)) + "-" +
                        std::to_string(component(rng));
        m.days.push_back(std::move(day));
    }
    return m;
}

} // namespace

TEST(MonthFileRoundTrip, RandomMonthsComeBackByteForByte)
{
    std::mt19937 rng(20090301);
    for (int run = 0; run < 3000; ++run) {
        const MonthFile::Month m = randomMonth(rng);
        const std::string bytes = MonthFile::encode(m);
        const auto back = MonthFile::decode(bytes);
        ASSERT_TRUE(back) << "run " << run;
        ASSERT_EQ(*back, m) << "run " << run;
        ASSERT_EQ(MonthFile::encode(*back), bytes) << "run " << run;
    }
}
