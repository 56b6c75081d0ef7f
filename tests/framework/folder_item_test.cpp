#include <cerrno>
#include <cstring>
#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/binary_stream.h"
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

// A file size limit makes a real write fail on any file system, as a full disk does: only part
// of the bytes reach the disk. The write must fail and leave the old file whole, where a bare
// QSaveFile commit would report success over an empty or cut file.
TEST_F(FolderItems, WriteThatDoesNotReachTheDiskFailsAndKeepsTheOldFile)
{
    const fs::path file = home() / "March 2009.tib";
    writeFile(file, "old month");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written = FolderItem(file).writeAll(std::string(400, 'n'), &error);
        _exit(written ? 0 : error.empty() ? 2 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: the write reported success; 2: it gave no reason";
    EXPECT_EQ(readFile(file), "old month");
    for (const auto& e : fs::directory_iterator(home()))
        EXPECT_EQ(e.path().filename().string().rfind("March 2009.tib.", 0), std::string::npos) << e.path();
}

// A name read from the disk is written under exactly those bytes, UTF-8 or not: a Latin-1
// folder or file name must not become another name (and another file) on the way.
TEST_F(FolderItems, WritesUnderTheExactBytesOfItsName)
{
    struct Row { const char* folder; const char* file; };
    const Row rows[] = {
        {"Caf\xE9", "June 2024.tib"},
        {"Anna", "D\xE9" "cembre 2026.tib"},
        {"\xC3\xA9t\xC3\xA9", "\x80\xFF"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.folder) + "/" + r.file);
        const fs::path folder = home() / r.folder;
        fs::create_directory(folder);
        const FolderItem file(folder / r.file);
        std::string error;
        ASSERT_TRUE(file.writeAll("first", &error)) << error;
        // Written again, the file keeps its permissions, as a replaced file should.
        fs::permissions(file.path(), fs::perms(0640));
        ASSERT_TRUE(file.writeAll("second", &error)) << error;
        EXPECT_EQ(file.readAll(), "second");
        EXPECT_EQ(fs::status(file.path()).permissions() & fs::perms::mask, fs::perms(0640));
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{r.file});
    }
}

TEST_F(FolderItems, PiecesAreWrittenAndComparedInOrder)
{
    const fs::path file = home() / "month.tib";
    const std::string big(300 * 1024, 'x'); // longer than one read of the comparison
    const std::vector<std::string_view> pieces = {"head", "", big, "\x01", "tail"};
    ASSERT_TRUE(FolderItem(file).writeAll(pieces));
    EXPECT_EQ(readFile(file), "head" + big + "\x01tail");
    EXPECT_TRUE(FolderItem(file).holds(pieces));
    const std::string joined = "head" + big + "\x01tail";
    EXPECT_TRUE(FolderItem(file).holds(std::vector<std::string_view>{joined}));

    const std::string otherBig = big.substr(1) + "y";
    const std::vector<std::vector<std::string_view>> others = {
        {"head", otherBig, "\x01", "tail"}, // same size, one byte differs
        {"head", big, "\x01", "tai"},       // shorter
        {"head", big, "\x01", "tail", "!"}, // longer
        {},
    };
    for (const auto& other : others)
        EXPECT_FALSE(FolderItem(file).holds(other));
    EXPECT_FALSE(FolderItem(home() / "missing.tib").holds(pieces));
    fileFaults::setReadFault([file](const fs::path& p) { return p == file ? EIO : 0; });
    EXPECT_FALSE(FolderItem(file).holds(pieces));
    fileFaults::reset();
}

TEST_F(FolderItems, FaultHooksFailReadsAndWritesOfTheChosenPaths)
{
    const fs::path file = home() / "notes.txt";
    const fs::path other = home() / "other.txt";
    writeFile(file, "old");
    writeFile(other, "other");
    fileFaults::setWriteFault([file](const fs::path& p) { return p == file ? ENOSPC : 0; });
    std::string error;
    EXPECT_FALSE(FolderItem(file).writeAll("new", &error));
    EXPECT_EQ(error, std::strerror(ENOSPC));
    EXPECT_EQ(readFile(file), "old");
    EXPECT_TRUE(FolderItem(other).writeAll("changed"));

    fileFaults::setReadFault([file](const fs::path& p) { return p == file || p == file.parent_path() ? EACCES : 0; });
    EXPECT_FALSE(FolderItem(file).readAll());
    EXPECT_FALSE(FolderItem(file).readHead(2));
    EXPECT_EQ(FolderItem(other).readAll(), "changed");
    EXPECT_EQ(FolderItem(home()).folderProblem(), std::strerror(EACCES));

    fileFaults::reset();
    EXPECT_EQ(FolderItem(home()).folderProblem(), "");
    EXPECT_EQ(FolderItem(home() / "missing").folderProblem(), std::strerror(ENOENT));
    EXPECT_EQ(FolderItem(file).folderProblem(), std::strerror(ENOTDIR));
}

TEST_F(FolderItems, ReadsKeepToTheirLimit)
{
    const fs::path file = home() / "big";
    writeFile(file, std::string(1000, 'x'));
    EXPECT_EQ(FolderItem(file).readAll(1000)->size(), 1000u);
    EXPECT_FALSE(FolderItem(file).readAll(999));
    EXPECT_EQ(FolderItem(file).readHead(10), std::string(10, 'x'));
    EXPECT_EQ(FolderItem(file).readHead(5000)->size(), 1000u);
    // A huge sparse file costs nothing to refuse or to peek into.
    const fs::path huge = home() / "huge";
    writeFile(huge, "");
    fs::resize_file(huge, std::uintmax_t(4) << 30);
    EXPECT_FALSE(FolderItem(huge).readAll());
    EXPECT_EQ(FolderItem(huge).readHead(4)->size(), 4u);
}

TEST_F(FolderItems, HiddenListNamesAnEntryOnce)
{
    const FolderItem folder(home() / "Temp");
    folder.createFolder();
    EXPECT_TRUE(folder.setHidden());
    EXPECT_TRUE(folder.setHidden());
    EXPECT_EQ(readFile(home() / ".hidden"), "Temp\n");
    // A list that cannot be read is not replaced by one holding this name alone.
    fileFaults::setReadFault([](const fs::path& p) { return p.filename() == ".hidden" ? EIO : 0; });
    EXPECT_FALSE(FolderItem(home() / "Other").setHidden());
    EXPECT_EQ(readFile(home() / ".hidden"), "Temp\n");
}
