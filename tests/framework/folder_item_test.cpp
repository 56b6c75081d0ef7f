#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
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

// What a write of `name` calls its temporary file but for the six hex digits: "." + the name,
// cut so that the whole fits in 255 bytes, + ".tibbet~".
std::string temporaryPrefixOf(const std::string& name) { return "." + name.substr(0, 240) + ".tibbet~"; }

bool isTemporaryNameOf(const std::string& entry, const std::string& name)
{
    const std::string prefix = temporaryPrefixOf(name);
    return entry.size() == prefix.size() + 6 && entry.starts_with(prefix)
        && entry.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

// Writes `target` in a child process that is killed inside the write: while it writes (past
// the writer's buffer, so part of it is in the file) or once the file is whole under its
// temporary name, just before the rename.
void killedSave(const fs::path& target, const std::string& written, bool whileWriting)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto die = [] { ::kill(::getpid(), SIGKILL); };
        fileFaults::setBeforeRename(die);
        // The child never returns from the write.
        (void)FolderItem(target).writeInPieces([&](ByteSink& out) {
            out.append(written);
            if (whileWriting) {
                out.append(written);
                die();
            }
        });
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

// Sets the last change of `p` back by `seconds`, as time would.
void setAge(const fs::path& p, int seconds)
{
    const timespec back{::time(nullptr) - seconds, 0};
    const timespec times[] = {back, back};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// Every file in `folder` an hour old: what a later run finds of a crash.
void ageAll(const fs::path& folder)
{
    for (const auto& e : fs::directory_iterator(folder))
        setAge(e.path(), 3600);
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
        EXPECT_THROW((void)FolderItem(file).writeInPieces([](ByteSink& out) {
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
        for (const std::size_t length : {240u, 241u, 247u, 248u, 249u, 255u}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + form.name + ", " + std::to_string(length) + " bytes");
            const fs::path folder = home() / kind.name / form.name / std::to_string(length);
            fs::create_directories(folder);
            const FolderItem file(folder / nameOfLength(length));
            for (const char* content : {"new", "replaced"}) {
                // Where the file has a name before its rename, it is the marked name that fits.
                std::vector<std::string> beforeRename;
                fileFaults::setBeforeRename([&] { beforeRename = namesIn(folder); });
                std::string error;
                EXPECT_TRUE(form.write(file, content, &error)) << error;
                EXPECT_EQ(file.readAll(), content);
                EXPECT_EQ(namesIn(folder), std::vector<std::string>{file.name()});
                const auto temporary = std::find_if(beforeRename.begin(), beforeRename.end(), [&](const std::string& n) {
                    return isTemporaryNameOf(n, file.name());
                });
                EXPECT_EQ(temporary != beforeRename.end(), kind.namedOnly || content == std::string("replaced"));
            }
        }
    }
    fileFaults::setBeforeRename(nullptr);
}

// A name made from another keeps its suffix whole and is cut before it, never inside a UTF-8
// character.
TEST_F(FolderItems, NamesMadeFromOthersAreCutToFit)
{
    const std::string e = "\xC3\xA9"; // two bytes
    std::string accents;
    while (accents.size() < 260)
        accents += e;
    const struct Row {
        std::string stem;
        std::string suffix;
        std::string expected;
    } rows[] = {
        {"March 2009.tib", ".unreadable", "March 2009.tib.unreadable"},
        {std::string(244, 'n'), ".unreadable", std::string(244, 'n') + ".unreadable"},
        {std::string(250, 'n'), ".unreadable", std::string(244, 'n') + ".unreadable"},
        {"x" + accents, ".unreadable", "x" + accents.substr(0, 242) + ".unreadable"}, // 243 bytes, not 244
        {accents, " (month 12 of 2026).tib", accents.substr(0, 232) + " (month 12 of 2026).tib"},
        {"\xE2\x82\xAC" + accents, "~", "\xE2\x82\xAC" + accents.substr(0, 250) + "~"}, // 253, not 254
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected.size());
        EXPECT_EQ(nameThatFits(row.stem, row.suffix), row.expected);
        EXPECT_LE(nameThatFits(row.stem, row.suffix).size(), kMaxFileNameBytes);
    }
}

// A save killed while it writes leaves no file where the file system has unnamed files; one
// killed once its file is whole under its temporary name, just before the rename, leaves that
// file. The first save of a later run into that folder, once the leftovers are old enough,
// removes what any save left there, and only that: a name without the mark (a user's
// ".notes.txt~c0ffee" beside "notes.txt") or one that only looks like a temporary name stays.
// Later saves of the run do not look again, so a leftover made since stays until the next run.
TEST_F(FolderItems, AKilledSaveLeavesNothingTheNextRunKeeps)
{
    struct Row {
        TemporaryKind kind;
        bool targetExists;
        std::string name;
        bool whileWriting; // else just before the rename
        std::size_t leftovers;
    };
    const TemporaryKind unnamed = kTemporaryKinds[0];
    const TemporaryKind named = kTemporaryKinds[1];
    const std::string longest = nameOfLength(255);
    const Row rows[] = {
        {unnamed, true, "notes.txt", true, 0},   {unnamed, false, "notes.txt", true, 0},
        {named, true, "notes.txt", true, 1},     {unnamed, true, "notes.txt", false, 1},
        {named, true, "notes.txt", false, 1},    {named, false, "notes.txt", false, 1},
        {unnamed, true, longest, false, 1},      {named, false, longest, true, 1},
    };
    const std::string written(200 * 1024, 'w');
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.kind.name) + (row.targetExists ? ", replacing " : ", new ") + row.name
                     + (row.whileWriting ? ", killed while writing" : ", killed before the rename"));
        fileFaults::forgetCleanedFolders(); // each row a run of its own
        const fs::path folder = home() / std::to_string(&row - rows);
        fs::create_directories(folder);
        const fs::path target = folder / row.name;
        if (row.targetExists)
            writeFile(target, "old");
        const std::string prefix = temporaryPrefixOf(row.name);
        const std::vector<std::string> kept = {"." + row.name.substr(0, 247) + "~c0ffee", prefix + "12345", prefix + "abcdeg",
                                               prefix + "ABCDEF", prefix.substr(1) + "abcdef", ".tibbet~abcdef"};
        for (const std::string& name : kept)
            writeFile(folder / name, "keep");
        fs::create_directory(folder / (prefix + "abcdef"));
        fileFaults::setNamedTemporaryOnly(row.kind.namedOnly);
        killedSave(target, written, row.whileWriting);
        // What a killed save of another file of the folder left.
        writeFile(folder / ".other.tib.tibbet~0a1b2c", "left");
        EXPECT_EQ(fs::exists(target), row.targetExists);
        if (row.targetExists) {
            EXPECT_EQ(readFile(target), "old");
        }
        const auto leftovers = [&] {
            std::vector<std::string> left;
            for (const std::string& entry : namesIn(folder)) {
                if (isTemporaryNameOf(entry, row.name) && fs::is_regular_file(folder / entry))
                    left.push_back(entry);
            }
            return left;
        };
        ASSERT_EQ(leftovers().size(), row.leftovers);
        if (row.leftovers > 0 && !row.whileWriting) {
            EXPECT_TRUE(readFile(folder / leftovers()[0]) == written);
        }

        ageAll(folder);
        std::string error;
        ASSERT_TRUE(FolderItem(target).writeAll("saved", &error)) << error;
        EXPECT_EQ(readFile(target), "saved");
        std::vector<std::string> expected = kept;
        expected.push_back(prefix + "abcdef");
        expected.push_back(row.name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(folder), expected);

        if (row.leftovers == 0)
            continue;
        killedSave(target, written, row.whileWriting);
        ASSERT_TRUE(FolderItem(target).writeAll("saved again", &error)) << error;
        EXPECT_EQ(leftovers().size(), 1u) << "looked for leftovers twice in one run";
        fileFaults::forgetCleanedFolders();
        ageAll(folder);
        ASSERT_TRUE(FolderItem(target).writeAll("saved in a new run", &error)) << error;
        EXPECT_EQ(namesIn(folder), expected);
    }
}

// A marked file goes at a run's first save into its folder only when no save under way can
// still own it: the user's own, unchanged for more than a few minutes. One just made, or a
// minute old, may be a save that is writing or about to rename; another user's is not ours to
// remove, however old.
TEST_F(FolderItems, AFirstSaveRemovesOnlyTheUsersOwnOldLeftovers)
{
    struct Row {
        const char* name;
        int ageSeconds;
        bool anotherUser;
        bool removed;
    };
    const Row rows[] = {
        {".a.tib.tibbet~00000a", 0, false, false},    {".b.tib.tibbet~00000b", 60, false, false},
        {".c.tib.tibbet~00000c", 3600, false, true},  {".d.tib.tibbet~00000d", 0, true, false},
        {".e.tib.tibbet~00000e", 3600, true, false},
    };
    const bool root = ::geteuid() == 0;
    const fs::path folder = home() / "shared";
    fs::create_directory(folder);
    for (const Row& row : rows) {
        if (row.anotherUser && !root)
            continue;
        writeFile(folder / row.name, "a save's");
        if (row.anotherUser) {
            ASSERT_EQ(::chown((folder / row.name).c_str(), 65534, 65534), 0);
        }
        setAge(folder / row.name, row.ageSeconds);
    }
    ASSERT_TRUE(FolderItem(folder / "March 2026.tib").writeAll("saved"));
    for (const Row& row : rows) {
        if (row.anotherUser && !root)
            continue;
        EXPECT_EQ(fs::exists(folder / row.name), !row.removed)
            << row.name << ", " << row.ageSeconds << " s old" << (row.anotherUser ? ", another user's" : "");
    }
    if (!root)
        GTEST_SKIP() << "the rows of another user's files need root to give a file another owner";
}

// Another program's save into the same folder, its file whole under the temporary name and
// about to be renamed, is not disturbed by this run's first save there: it puts its file in
// place.
TEST_F(FolderItems, AFirstSaveLeavesAnotherProgramsSaveUnderWay)
{
    for (const TemporaryKind& kind : kTemporaryKinds) {
        SCOPED_TRACE(kind.name);
        fileFaults::forgetCleanedFolders();
        const fs::path folder = home() / kind.name;
        fs::create_directory(folder);
        const fs::path target = folder / "notes.txt";
        writeFile(target, "old");
        // The child says when its file is ready to be renamed, then waits for a go on; each end
        // is held by one process only, so either one ending ends the other's wait.
        int ready[2];
        int goOn[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(goOn), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::close(goOn[1]);
            fileFaults::setNamedTemporaryOnly(kind.namedOnly);
            fileFaults::setBeforeRename([&] {
                char c = 0;
                if (::write(ready[1], "r", 1) != 1 || ::read(goOn[0], &c, 1) != 1)
                    _exit(3);
            });
            _exit(FolderItem(target).writeAll("the other program's") ? 0 : 1);
        }
        ::close(ready[1]);
        ::close(goOn[0]);
        char c = 0;
        const bool underWay = ::read(ready[0], &c, 1) == 1;
        EXPECT_TRUE(underWay);
        EXPECT_EQ(namesContaining(folder, ".tibbet~").size(), underWay ? 1u : 0u);
        EXPECT_TRUE(FolderItem(folder / "other.txt").writeAll("this run's first save"));
        if (underWay) {
            EXPECT_EQ(::write(goOn[1], "g", 1), 1);
        }
        ::close(ready[0]);
        ::close(goOn[1]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(readFile(target), "the other program's");
        EXPECT_TRUE(namesContaining(folder, ".tibbet~").empty());
    }
}

// A temporary file that cannot be made (no descriptor left) fails the write, and the name it
// was to have is not removed: a file of that name is another save's, under way.
TEST_F(FolderItems, ATemporaryFileNotMadeRemovesNothing)
{
    fileFaults::setNamedTemporaryOnly(true);
    fileFaults::setTemporaryDigits([] { return 0xc0ffeeu; });
    const fs::path target = home() / "notes.txt";
    writeFile(target, "old");
    ASSERT_TRUE(FolderItem(home() / "other.txt").writeAll("other")); // the folder's leftovers gone
    const fs::path another = home() / ".notes.txt.tibbet~c0ffee";
    writeFile(another, "another save's");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The folder takes the last descriptor allowed; the temporary file finds none.
        const int lowest = ::dup(0);
        ::close(lowest);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(lowest + 1);
        if (lowest < 0 || ::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(3);
        std::string error;
        const bool written = FolderItem(target).writeAll("new", &error);
        _exit(written ? 0 : error == std::strerror(EMFILE) ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: the write succeeded; 2: it gave another reason; 3: no limit set";
    EXPECT_EQ(readFile(target), "old");
    EXPECT_TRUE(fs::exists(another));
    EXPECT_EQ(readFile(another), "another save's");
}

// A replaced file keeps its mode, owner and group, so a save by root leaves a user's file that
// user's and the other members of a household's group keep their access. A user who may not
// give the file that group still saves it, under the user's own group.
TEST_F(FolderItems, AReplacedFileKeepsItsModeOwnerAndGroup)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to give a file an owner and group of its choice";
    constexpr gid_t household = 5000;
    constexpr uid_t nobody = 65534;
    struct Owned {
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    const Owned rows[] = {{4242, 4242, 0600}, {0, household, 0660}, {4242, household, 0640}};
    fs::permissions(home(), fs::perms(0711)); // so another user reaches the folders below
    for (const auto& [kind, form] : kindsAndForms()) {
        fileFaults::setNamedTemporaryOnly(kind.namedOnly);
        const fs::path folder = home() / kind.name / form.name;
        fs::create_directories(folder);
        const fs::path file = folder / "December 2026.tib";
        struct stat st {};
        for (const Owned& row : rows) {
            SCOPED_TRACE(std::string(kind.name) + ", " + form.name + ", " + std::to_string(row.owner) + ":"
                         + std::to_string(row.group));
            writeFile(file, "old");
            ASSERT_EQ(::chown(file.c_str(), row.owner, row.group), 0);
            ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);
            std::string error;
            ASSERT_TRUE(form.write(FolderItem(file), "new", &error)) << error;
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, row.owner);
            EXPECT_EQ(st.st_gid, row.group);
            EXPECT_EQ(st.st_mode & 07777, row.mode);
            EXPECT_EQ(readFile(file), "new");
        }

        // A save by a user outside the file's group.
        for (const fs::path& p : {folder, file})
            ASSERT_EQ(::chown(p.c_str(), nobody, household), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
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
        EXPECT_EQ(st.st_uid, nobody);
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
    ASSERT_TRUE(folder.createFolder());
    EXPECT_TRUE(folder.setHidden());
    EXPECT_TRUE(folder.setHidden());
    EXPECT_EQ(readFile(home() / ".hidden"), "Temp\n");
    // A list that cannot be read is not replaced by one holding this name alone.
    fileFaults::setReadFault([](const fs::path& p) { return p.filename() == ".hidden" ? EIO : 0; });
    EXPECT_FALSE(FolderItem(home() / "Other").setHidden());
    EXPECT_EQ(readFile(home() / ".hidden"), "Temp\n");
}
