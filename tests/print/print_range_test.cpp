/*
 * Checks how printRangeMonths turns a range text such as 12/2008-2/2009 into a list of months, and
 * which texts it refuses. The accepted cases compare the size and both ends and then walk the
 * list, and the refused ones expect a result that tests false.
 */
#include <gtest/gtest.h>

#include "print/print_range.h"

namespace {

TEST(PrintRangeTest, MonthsFromTheEarlierEndToTheLater)
{
    const PrintMonth shown{3, 2024};
    struct Case {
        const char* range;
        PrintMonth first;
        PrintMonth last;
        std::size_t count;
    };
    // Both ends count, so 1/2005-1/2007 is 24 months plus one, 25. An empty text yields the shown
    // month alone.
    const Case cases[] = {
        {"", {3, 2024}, {3, 2024}, 1},
        {"5/2008-5/2008", {5, 2008}, {5, 2008}, 1},
        {"12/2008-2/2009", {12, 2008}, {2, 2009}, 3},
        {"2/2009-12/2008", {12, 2008}, {2, 2009}, 3},
        {"11/2008-3/2008", {3, 2008}, {11, 2008}, 9},
        {"1/2005-1/2007", {1, 2005}, {1, 2007}, 25},
        {"12/9999-1/9999", {1, 9999}, {12, 9999}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const auto months = printRangeMonths(c.range, shown);
        ASSERT_TRUE(months);
        ASSERT_EQ(months->size(), c.count);
        EXPECT_EQ(months->front(), c.first);
        EXPECT_EQ(months->back(), c.last);
        for (std::size_t i = 1; i < months->size(); ++i) {
            const PrintMonth a = (*months)[i - 1];
            const PrintMonth b = (*months)[i];
            // Each step is one month on, with December 9999 style year ends crossed as 12/2008 to
            // 1/2009.
            EXPECT_TRUE((b.year == a.year && b.month == a.month + 1) || (a.month == 12 && b.month == 1 && b.year == a.year + 1));
        }
    }
}

TEST(PrintRangeTest, AnythingElseIsRefused)
{
    for (const char* range : {"3/2024", "13/2024-1/2024", "0/2024-1/2024", "1/0-1/1", "1/2024-", "-", "a/2024-1/2024",
                              "1/20245-1/2024", "1/-2024-1/2024", "1/2024-1/2024-1/2024", " 1/2024-1/2024"}) {
        SCOPED_TRACE(range);
        EXPECT_FALSE(printRangeMonths(range, {1, 2024}));
    }
}

} // namespace
