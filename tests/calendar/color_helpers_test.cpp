/*
 * Checks the conversions between colours, six-digit hex strings and the flag colour entries kept
 * in the preferences. Reading is lenient, with bad parts giving 0, while writing an entry has to
 * respect the 255 bytes of one record.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "calendar/color_helpers.h"

TEST(ColorHelpers, HexFromColour)
{
    EXPECT_EQ(convertColorToHex(QColor(0, 0, 0)), "000000");
    EXPECT_EQ(convertColorToHex(QColor(255, 255, 255)), "FFFFFF");
    EXPECT_EQ(convertColorToHex(QColor(117, 119, 138)), "75778A");
    // Each part takes two capital digits, so 5 is written as 05.
    EXPECT_EQ(convertColorToHex(QColor(10, 5, 200)), "0A05C8");
}

TEST(ColorHelpers, ColourFromHex)
{
    EXPECT_EQ(convertHexToColor("75778A"), QColor(117, 119, 138));
    EXPECT_EQ(convertHexToColor("F9FF00"), QColor(249, 255, 0));
    // Only the first three pairs are read; the trailing "12" is ignored.
    EXPECT_EQ(convertHexToColor("F9FF0012"), QColor(249, 255, 0));
    // A short or bad string reads as 0 per bad pair.
    EXPECT_EQ(convertHexToColor("75ZZ"), QColor(117, 0, 0));
    EXPECT_EQ(convertHexToColor(""), QColor(0, 0, 0));
}

TEST(ColorHelpers, EveryHexRoundTrips)
{
    // 4099 is 0x1003, so a step moves blue by 3 and green by 16 and carries into red. That varies
    // all three parts over some four thousand colours without trying every one.
    for (int v = 0; v < (1 << 24); v += 4099) {
        const QColor c((v >> 16) & 255, (v >> 8) & 255, v & 255);
        const std::string hex = convertColorToHex(c);
        EXPECT_EQ(convertColorToHex(convertHexToColor(hex)), hex);
    }
}

TEST(ColorHelpers, UserColorEntry)
{
    EXPECT_EQ(convertUserColorStringToColor("Blue\x01" "0-0-255"), QColor(0, 0, 255));
    // The colour is read after the separator, so the hyphen in the name does no harm, and a fourth
    // number is ignored.
    EXPECT_EQ(convertUserColorStringToColor("Sky-Blue\x01" "10-20-30-40"), QColor(10, 20, 30));
    EXPECT_EQ(convertUserColorStringToColor("NoColour"), QColor(0, 0, 0));
    // 300 is limited to 255, and the part behind the doubled hyphen gives 0.
    EXPECT_EQ(colorFromColorString("300-0--5"), QColor(255, 0, 0));
}

TEST(ColorHelpers, SystemVersionIsCurrent)
{
    EXPECT_GE(App::checkSysVers(), 1020);
}

TEST(ColorHelpers, FlagColourEntryFitsOneRecord)
{
    const std::string B(1, '\x01');
    EXPECT_EQ(userColorEntry("Red", QColor(255, 0, 0)), "Red" + B + "255-0-0");
    EXPECT_EQ(userColorEntry("", QColor(0, 0, 1)), B + "0-0-1");
    // Chr(1) would split the entry and a control character has no place in a menu item.
    EXPECT_EQ(userColorEntry("Da\x01y\toff\r", QColor(1, 2, 3)), "Dayoff" + B + "1-2-3");

    std::string longName;
    for (int i = 0; i < 100; ++i)
        longName += "\xE2\x82\xAC"; // "€": three bytes each
    // The name has 300 bytes and the tail 12, which leaves 255 - 12 = 243 for the name. The name
    // is shortened and never the colour, so the entry can still be read back.
    const std::string entry = userColorEntry(longName, QColor(255, 255, 255));
    const std::string tail = B + "255-255-255";
    ASSERT_LE(entry.size(), 255u);
    EXPECT_EQ(entry.substr(entry.size() - tail.size()), tail);
    EXPECT_EQ(entry.size() - tail.size(), 243u); // 81 whole characters
    EXPECT_EQ(convertUserColorStringToColor(entry), QColor(255, 255, 255));
}
