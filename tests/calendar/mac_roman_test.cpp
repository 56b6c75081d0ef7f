/*
 * Checks macroman's conversion to UTF-8 on ten known bytes, then on the whole upper half of the
 * byte range, and tests the validator that legacyTextToUtf8 results depend on: text already valid
 * stays as it is, other text is converted.
 */
#include <gtest/gtest.h>

#include <set>

#include "calendar/mac_roman.h"

TEST(MacRoman, KnownBytes)
{
    const std::pair<unsigned char, const char*> table[] = {
        {0x80, "\xC3\x84"},     {0x8E, "\xC3\xA9"},     {0xA5, "\xE2\x80\xA2"}, {0xA8, "\xC2\xAE"},
        {0xCA, "\xC2\xA0"},     {0xD2, "\xE2\x80\x9C"}, {0xDB, "\xE2\x82\xAC"}, {0xDE, "\xEF\xAC\x81"},
        {0xF0, "\xEF\xA3\xBF"}, {0xFF, "\xCB\x87"},
    };
    for (const auto& [byte, utf8] : table) {
        SCOPED_TRACE(static_cast<int>(byte));
        EXPECT_EQ(macroman::toUtf8(std::string(1, static_cast<char>(byte))), utf8);
    }
    EXPECT_EQ(macroman::toUtf8("plain\r\n"), "plain\r\n");
}

TEST(MacRoman, EveryHighByteIsADistinctCharacter)
{
    std::set<std::string> seen;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string s = macroman::toUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(macroman::isValidUtf8(s));
        // Bytes from 0x80 up stand for characters outside ASCII, which take at least two bytes in
        // UTF-8.
        EXPECT_GE(s.size(), 2u);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 128u);
}

TEST(MacRoman, Utf8Validity)
{
    for (const char* good : {"", "ascii", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\x82", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(macroman::isValidUtf8(good)) << good;
    // Besides stray and cut sequences, these cover overlong forms (C0 AF), a surrogate (ED A0 80)
    // and a value just past U+10FFFF (F4 90 80 80).
    for (const char* bad : {"\x80", "\xC3", "\xE2\x82", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "Caf\x8E"})
        EXPECT_FALSE(macroman::isValidUtf8(bad)) << bad;
    EXPECT_EQ(macroman::legacyTextToUtf8("Caf\xC3\xA9"), "Caf\xC3\xA9");
    // A lone 8E is not valid UTF-8, so the text is read as Mac Roman, where 8E is é.
    EXPECT_EQ(macroman::legacyTextToUtf8("Caf\x8E"), "Caf\xC3\xA9");
}
