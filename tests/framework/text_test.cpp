/*
 * Checks the edge cases of the string helpers: counting from one, lenient number reading, clamping
 * and cuts that respect UTF-8.
 */
#include <gtest/gtest.h>

#include "framework/text.h"

TEST(Text, FieldsAndNumbers)
{
    EXPECT_EQ(text::nthField("a#&%b#&%c", "#&%", 2), "b");
    EXPECT_EQ(text::nthField("a#&%", "#&%", 3), "");
    EXPECT_EQ(text::countFields("a;b;", ";"), 3);
    EXPECT_EQ(text::valInt("  12abc"), 12);
    EXPECT_EQ(text::valInt("-7"), -7);
    EXPECT_EQ(text::valInt("abc"), 0);
    EXPECT_EQ(text::valInt(""), 0);
    EXPECT_EQ(text::valInt("99999999999"), 2147483647);
    // Byte 3 would split the two-byte character, so it goes entirely.
    EXPECT_EQ(text::cutUtf8("ab\xC2\xAE", 3), "ab");
    EXPECT_EQ(text::replaceAll("a&&b&&&c", "&&", "&"), "a&b&&c");
}
