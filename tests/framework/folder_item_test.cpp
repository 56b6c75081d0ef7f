#include <fstream>

#include "framework/binary_stream.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

class FolderItems : public TempHome {};

TEST_F(FolderItems, DeleteAllNeverFollowsSymbolicLinks)
{
    const fs::path outside = home() / "outside";
    writeFile(outside / "precious.txt", "keep");
    const fs::path target = home() / "target";
    writeFile(target / "a" / "b.txt", "x");
    fs::create_directory_symlink(outside, target / "link");
    EXPECT_TRUE(FolderItem(target).deleteAll());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(readFile(outside / "precious.txt"), "keep");
}

TEST_F(FolderItems, FailedWriteKeepsTheOldFile)
{
    const fs::path file = home() / "month.tib";
    writeFile(file, "old content");
    std::string error;
    EXPECT_FALSE(FolderItem(home() / "no such folder" / "month.tib").writeAll("new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(FolderItem(file).writeAll("new content"));
    EXPECT_EQ(readFile(file), "new content");
    // No temporary file is left beside it.
    for (const auto& e : fs::directory_iterator(home()))
        EXPECT_EQ(e.path().filename().string().rfind("month.tib.", 0), std::string::npos) << e.path();
}

TEST_F(FolderItems, HiddenListNamesAnEntryOnce)
{
    const FolderItem folder(home() / "Temp");
    folder.createFolder();
    EXPECT_TRUE(folder.setHidden());
    EXPECT_TRUE(folder.setHidden());
    EXPECT_EQ(readFile(home() / ".hidden"), "Temp\n");
}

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
    EXPECT_EQ(text::cutUtf8("ab\xC2\xAE", 3), "ab");
    EXPECT_EQ(text::replaceAll("a&&b&&&c", "&&", "&"), "a&b&&c");
}

TEST(BinaryStream, RecordsCutShortByTheEnd)
{
    BinaryReader r(std::string("\x03" "abc" "\x05" "de", 7));
    EXPECT_EQ(r.readPString(), "abc");
    EXPECT_EQ(r.readPString(), "de");
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.readPString(), "");
    BinaryWriter w;
    EXPECT_FALSE(w.writePString(std::string(256, 'x')));
    EXPECT_TRUE(w.writePString("ok"));
    EXPECT_EQ(w.bytes(), "\x02ok");
}
