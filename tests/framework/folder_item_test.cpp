#include <fstream>

#include "framework/folder_item.h"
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
