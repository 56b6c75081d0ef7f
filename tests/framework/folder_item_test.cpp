#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fstream>
#include <stdexcept>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/binary_stream.h"
#include "framework/folder_item.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// The two forms of the safe write: the bytes whole, and the same bytes made as they are
// written, in pieces of sizes on both sides of the writer's buffer.
struct WriteForm {
    const char* name;
    bool (*write)(const FolderItem& file, const std::string& bytes, std::string* error);
};

bool writeWhole(const FolderItem& file, const std::string& bytes, std::string* error)
{
    return file.writeAll(bytes, error);
}

bool writeInPieces(const FolderItem& file, const std::string& bytes, std::string* error)
{
    return file.writeInPieces(
        [&bytes](ByteSink& out) {
            static const std::size_t sizes[] = {1, 7, 0, 65535, 3, 65536, 70000, 200 * 1024, 64};
            for (std::size_t at = 0, k = 0; at < bytes.size() && !out.failed(); ++k) {
                const std::size_t n = std::min(sizes[k % std::size(sizes)], bytes.size() - at);
                out.append(std::string_view(bytes).substr(at, n));
                at += n;
            }
        },
        error);
}

const WriteForm kWriteForms[] = {{"whole", writeWhole}, {"in pieces", writeInPieces}};

// The two ways a write makes its file: unnamed until it is whole, as where the file system
// has unnamed files, and named from the start, as where it has none.
struct TemporaryKind {
    const char* name;
    bool namedOnly;
};

const TemporaryKind kTemporaryKinds[] = {{"unnamed", false}, {"named", true}};

// The names in the folder that hold `part`: a temporary file left behind shows here.
std::vector<std::string> namesContaining(const fs::path& folder, const std::string& part)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().find(part) != std::string::npos)
            names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> namesIn(const fs::path& folder) { return namesContaining(folder, ""); }

// Every way of making the file with every form of the write.
std::vector<std::pair<TemporaryKind, WriteForm>> kindsAndForms()
{
    std::vector<std::pair<TemporaryKind, WriteForm>> rows;
    for (const TemporaryKind& kind : kTemporaryKinds) {
        for (const WriteForm& form : kWriteForms)
            rows.emplace_back(kind, form);
    }
    return rows;
}

// A name of exactly `bytes` bytes ending in ".tib".
std::string nameOfLength(std::size_t bytes) { return std::string(bytes - 4, 'n') + ".tib"; }

// The names a write of `name` gives its temporary file: "." + the name cut to fit + "~" and
// six hex digits.
bool isTemporaryNameOf(const std::string& entry, const std::string& name)
{
    const std::string prefix = "." + name.substr(0, 247) + "~";
    return entry.size() == prefix.size() + 6 && entry.starts_with(prefix)
        && entry.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

} // namespace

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
    for (const auto& [kind, form] : kindsAndForms()) {
        SCOPED_TRACE(std::string(kind.name) + ", " + form.name);
        fileFaults::setNamedTemporaryOnly(kind.namedOnly);
        const fs::path file = home() / "month.tib";
        writeFile(file, "old content");
        std::string error;
        EXPECT_FALSE(form.write(FolderItem(home() / "no such folder" / "month.tib"), "new", &error));
        EXPECT_EQ(error, std::strerror(ENOENT));
        const std::string content = "new content " + std::string(300 * 1024, 'n');
        EXPECT_TRUE(form.write(FolderItem(file), content, nullptr));
        EXPECT_EQ(readFile(file), content);
        // No temporary file is left beside it.
        EXPECT_EQ(namesContaining(home(), "month.tib"), std::vector<std::string>{"month.tib"});
    }
}

// A file size limit makes a real write fail on any file system, as a full disk does: only part
// of the bytes reach the disk. The write must fail and leave the old file whole, where a bare
// QSaveFile commit would report success over an empty or cut file. Written in pieces, the
// failure comes after the first pieces went out, and the sink says so at once.
TEST_F(FolderItems, WriteThatDoesNotReachTheDiskFailsAndKeepsTheOldFile)
{
    for (const auto& [kind, form] : kindsAndForms()) {
        SCOPED_TRACE(std::string(kind.name) + ", " + form.name);
        fileFaults::setNamedTemporaryOnly(kind.namedOnly);
        const fs::path file = home() / "March 2009.tib";
        writeFile(file, "old month");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{100 * 1024, 100 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::string error;
            const bool written = form.write(FolderItem(file), std::string(400 * 1024, 'n'), &error);
            _exit(written ? 0 : error == std::strerror(EFBIG) ? 1 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "0: the write reported success; 2: it gave another reason";
        EXPECT_EQ(readFile(file), "old month");
        EXPECT_EQ(namesContaining(home(), "March 2009.tib"), std::vector<std::string>{"March 2009.tib"});
    }
}

// What a writer appends arrives in order, whatever the sizes of its pieces; a writer that stops
// with an exception leaves the old file and no temporary file.
TEST_F(FolderItems, PiecesMadeAsTheyAreWrittenArriveInOrder)
{
    const fs::path file = home() / "export.txt";
    std::string bytes;
    for (int k = 0; bytes.size() < 700 * 1024; ++k)
        bytes += std::to_string(k) + (k % 97 == 0 ? std::string(90 * 1024, 'x') : " ");
    const std::vector<std::size_t> patterns[] = {{1}, {65535, 1}, {65536}, {65537, 100}, {300 * 1024}, {13, 70000}};
    for (const auto& sizes : patterns) {
        SCOPED_TRACE(sizes.front());
        ASSERT_TRUE(FolderItem(file).writeInPieces([&](ByteSink& out) {
            for (std::size_t at = 0, k = 0; at < bytes.size(); ++k) {
                const std::size_t n = std::min(sizes[k % sizes.size()], bytes.size() - at);
                out.append(std::string_view(bytes).substr(at, n));
                at += n;
            }
            EXPECT_FALSE(out.failed());
        }));
        EXPECT_TRUE(readFile(file) == bytes) << readFile(file).size() << " bytes";
    }
    EXPECT_TRUE(FolderItem(home() / "empty.txt").writeInPieces([](ByteSink&) {}));
    EXPECT_EQ(readFile(home() / "empty.txt"), "");

    for (const TemporaryKind& kind : kTemporaryKinds) {
        SCOPED_TRACE(kind.name);
        fileFaults::setNamedTemporaryOnly(kind.namedOnly);
        EXPECT_THROW(FolderItem(file).writeInPieces([](ByteSink& out) {
            out.append(std::string(100 * 1024, 'y'));
            throw std::runtime_error("the writer gave up");
        }),
                     std::runtime_error);
        EXPECT_TRUE(readFile(file) == bytes);
        EXPECT_EQ(namesContaining(home(), "export.txt"), std::vector<std::string>{"export.txt"});
    }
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
    for (const WriteForm& form : kWriteForms) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(form.name) + ": " + r.folder + "/" + r.file);
            const fs::path folder = home() / form.name / r.folder;
            fs::create_directories(folder);
            const FolderItem file(folder / r.file);
            std::string error;
            ASSERT_TRUE(form.write(file, "first", &error)) << error;
            // Written again, the file keeps its permissions, as a replaced file should.
            fs::permissions(file.path(), fs::perms(0640));
            ASSERT_TRUE(form.write(file, "second", &error)) << error;
            EXPECT_EQ(file.readAll(), "second");
            EXPECT_EQ(fs::status(file.path()).permissions() & fs::perms::mask, fs::perms(0640));
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(folder))
                names.push_back(e.path().filename().string());
            EXPECT_EQ(names, std::vector<std::string>{r.file});
        }
    }
}

// Any legal name can be written, new or replaced: the temporary name is cut to fit, and a
// replaced file of a 255-byte name leaves nothing beside it.
TEST_F(FolderItems, NamesUpToTheLongestAreWrittenNewAndReplaced)
{
    for (const auto& [kind, form] : kindsAndForms()) {
        fileFaults::setNamedTemporaryOnly(kind.namedOnly);
        for (const std::size_t length : {247u, 248u, 249u, 255u}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + form.name + ", " + std::to_string(length) + " bytes");
            const fs::path folder = home() / kind.name / form.name / std::to_string(length);
            fs::create_directories(folder);
            const FolderItem file(folder / nameOfLength(length));
            for (const char* content : {"new", "replaced"}) {
                std::string error;
                EXPECT_TRUE(form.write(file, content, &error)) << error;
                EXPECT_EQ(file.readAll(), content);
                EXPECT_EQ(namesIn(folder), std::vector<std::string>{file.name()});
            }
        }
    }
}

// A save killed while it writes leaves no file where the file system has unnamed files; one
// killed once its file is whole under its temporary name, just before the rename, leaves that
// file. The next save of the same target removes what was left, and only that: names that only
// look like it stay.
TEST_F(FolderItems, AKilledSaveLeavesNothingTheNextSaveKeeps)
{
    struct Row {
        TemporaryKind kind;
        bool targetExists;
        std::size_t nameBytes;
        bool whileWriting; // else just before the rename
        std::size_t leftovers;
    };
    const TemporaryKind unnamed = kTemporaryKinds[0];
    const TemporaryKind named = kTemporaryKinds[1];
    const Row rows[] = {
        {unnamed, true, 12, true, 0},   {unnamed, false, 12, true, 0},  {named, true, 12, true, 1},
        {unnamed, true, 12, false, 1},  {named, true, 12, false, 1},    {named, false, 12, false, 1},
        {unnamed, true, 255, false, 1}, {named, false, 255, true, 1},
    };
    const std::string written(200 * 1024, 'w');
    for (const Row& row : rows) {
        const std::string name = nameOfLength(row.nameBytes);
        SCOPED_TRACE(std::string(row.kind.name) + (row.targetExists ? ", replacing " : ", new ") + name
                     + (row.whileWriting ? ", killed while writing" : ", killed before the rename"));
        const fs::path folder = home() / std::to_string(&row - rows);
        fs::create_directories(folder);
        const fs::path target = folder / name;
        if (row.targetExists)
            writeFile(target, "old");
        // Names that only look like a temporary name of the target.
        const std::string prefix = "." + name.substr(0, 247) + "~";
        const std::vector<std::string> lookalikes = {prefix + "12345", prefix + "abcdeg", prefix + "ABCDEF",
                                                     prefix.substr(1) + "abcdef", ".other.tib~abcdef"};
        for (const std::string& lookalike : lookalikes)
            writeFile(folder / lookalike, "keep");
        fs::create_directory(folder / (prefix + "abcdef"));

        fileFaults::setNamedTemporaryOnly(row.kind.namedOnly);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto die = [] { ::kill(::getpid(), SIGKILL); };
            fileFaults::setBeforeRename(die);
            FolderItem(target).writeInPieces([&](ByteSink& out) {
                out.append(written);
                if (row.whileWriting) {
                    out.append(written); // past the writer's buffer, so part of it is in the file
                    die();
                }
            });
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        EXPECT_EQ(fs::exists(target), row.targetExists);
        if (row.targetExists) {
            EXPECT_EQ(readFile(target), "old");
        }
        std::vector<std::string> left;
        for (const std::string& entry : namesIn(folder)) {
            if (isTemporaryNameOf(entry, name) && fs::is_regular_file(folder / entry))
                left.push_back(entry);
        }
        ASSERT_EQ(left.size(), row.leftovers);
        if (!left.empty() && !row.whileWriting) {
            EXPECT_TRUE(readFile(folder / left[0]) == written);
        }

        std::string error;
        ASSERT_TRUE(FolderItem(target).writeAll("saved", &error)) << error;
        EXPECT_EQ(readFile(target), "saved");
        std::vector<std::string> expected = lookalikes;
        expected.push_back(prefix + "abcdef");
        expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(folder), expected);
    }
}

// A replaced file keeps its mode and group, so the other members of a household's group keep
// their access. A user who may not give the file that group still saves it, under the user's
// own group.
TEST_F(FolderItems, AReplacedFileKeepsItsModeAndGroup)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to give a file a group of its choice";
    constexpr gid_t household = 5000;
    constexpr uid_t nobody = 65534;
    fs::permissions(home(), fs::perms(0711)); // so another user reaches the folders below
    for (const auto& [kind, form] : kindsAndForms()) {
        SCOPED_TRACE(std::string(kind.name) + ", " + form.name);
        fileFaults::setNamedTemporaryOnly(kind.namedOnly);
        const fs::path folder = home() / kind.name / form.name;
        fs::create_directories(folder);
        const fs::path file = folder / "December 2026.tib";
        writeFile(file, "old");
        ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), household), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
        std::string error;
        ASSERT_TRUE(form.write(FolderItem(file), "new", &error)) << error;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_gid, household);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(readFile(file), "new");

        // The same save by a user outside that group.
        for (const fs::path& p : {folder, file})
            ASSERT_EQ(::chown(p.c_str(), nobody, static_cast<gid_t>(-1)), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                _exit(2);
            if (::access(folder.c_str(), W_OK | X_OK) != 0)
                _exit(3);
            _exit(form.write(FolderItem(file), "newer", nullptr) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3)
            GTEST_SKIP() << "another user cannot reach " << folder << " (the temporary folder is private)";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save failed; 2: could not become another user";
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_gid, nobody);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(readFile(file), "newer");
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"December 2026.tib"});
    }
}

// A write through a symbolic link replaces the file the link leads to, in that file's folder,
// and the link stays a link.
TEST_F(FolderItems, WritesThroughALinkToTheFileItLeadsTo)
{
    for (const auto& [kind, form] : kindsAndForms()) {
        SCOPED_TRACE(std::string(kind.name) + ", " + form.name);
        fileFaults::setNamedTemporaryOnly(kind.namedOnly);
        const fs::path real = home() / kind.name / form.name / "real";
        const fs::path links = home() / kind.name / form.name / "links";
        fs::create_directories(real);
        fs::create_directories(links);
        fs::create_symlink("../real/March 2009.tib", links / "March 2009.tib");
        for (const char* content : {"first", "second"}) {
            std::string error;
            ASSERT_TRUE(form.write(FolderItem(links / "March 2009.tib"), content, &error)) << error;
            EXPECT_TRUE(fs::is_symlink(links / "March 2009.tib"));
            EXPECT_EQ(readFile(real / "March 2009.tib"), content);
            EXPECT_EQ(namesIn(real), std::vector<std::string>{"March 2009.tib"});
            EXPECT_EQ(namesIn(links), std::vector<std::string>{"March 2009.tib"});
        }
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
    for (const WriteForm& form : kWriteForms) {
        SCOPED_TRACE(form.name);
        std::string error;
        EXPECT_FALSE(form.write(FolderItem(file), "new", &error));
        EXPECT_EQ(error, std::strerror(ENOSPC));
        EXPECT_EQ(readFile(file), "old");
        EXPECT_EQ(namesContaining(home(), "notes.txt"), std::vector<std::string>{"notes.txt"});
        EXPECT_TRUE(form.write(FolderItem(other), "changed", nullptr));
    }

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
