/*
 * Checks length-prefixed strings: reads cut short by the end and writes too long.
 */
#include <gtest/gtest.h>

#include "framework/binary_stream.h"

TEST(BinaryStream, RecordsCutShortByTheEnd)
{
    BinaryReader r(std::string("\x03" "abc" "\x05" "de", 7));
    EXPECT_EQ(r.readPString(), "abc");
    EXPECT_EQ(r.readPString(), "de");
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.readPString(), "");
    BinaryWriter w;
    // One length byte counts to 255, so 256 is refused and leaves nothing written.
    EXPECT_FALSE(w.writePString(std::string(256, 'x')));
    EXPECT_TRUE(w.writePString("ok"));
    EXPECT_EQ(w.bytes(), "\x02ok");
}
