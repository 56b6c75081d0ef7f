#include "framework/folder_item.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <utility>

#include <cstdio>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>


namespace fs = std::filesystem;

namespace {

fileFaults::Hook& readFault()
{
    static fileFaults::Hook hook;
    return hook;
}

fileFaults::Hook& writeFault()
{
    static fileFaults::Hook hook;
    return hook;
}

int faultFor(const fileFaults::Hook& hook, const fs::path& p) { return hook ? hook(p) : 0; }

struct WriteSteps {
    std::function<void()> beforeRename;
    bool namedTemporaryOnly = false;
    std::function<unsigned()> temporaryDigits;
};

WriteSteps& steps()
{
    static WriteSteps s;
    return s;
}

// The folders, by device and inode, whose leftovers this run has removed.
struct CleanedFolders {
    std::mutex mutex;
    std::set<std::pair<dev_t, ino_t>> done;
};

CleanedFolders& cleanedFolders()
{
    static CleanedFolders c;
    return c;
}

} // namespace

namespace fileFaults {
void setReadFault(Hook hook) { readFault() = std::move(hook); }
void setWriteFault(Hook hook) { writeFault() = std::move(hook); }
void setBeforeRename(std::function<void()> step) { steps().beforeRename = std::move(step); }
void setNamedTemporaryOnly(bool on) { steps().namedTemporaryOnly = on; }
void setTemporaryDigits(std::function<unsigned()> next) { steps().temporaryDigits = std::move(next); }
void forgetCleanedFolders()
{
    const std::lock_guard lock(cleanedFolders().mutex);
    cleanedFolders().done.clear();
}
void reset()
{
    readFault() = nullptr;
    writeFault() = nullptr;
    steps() = {};
    forgetCleanedFolders();
}
} // namespace fileFaults

bool FolderItem::exists() const
{
    std::error_code ec;
    return !path_.empty() && fs::exists(fs::symlink_status(path_, ec));
}

bool FolderItem::isFolder() const
{
    std::error_code ec;
    return !path_.empty() && fs::is_directory(path_, ec);
}

bool FolderItem::isFile() const
{
    std::error_code ec;
    return !path_.empty() && fs::is_regular_file(path_, ec);
}

std::optional<std::string> FolderItem::readAll(std::size_t maxBytes) const
{
    std::string bytes;
    if (!readInPieces([&bytes](std::string_view piece) { return bytes += piece, true; }, maxBytes))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> FolderItem::readHead(std::size_t maxBytes) const
{
    std::string bytes;
    bool full = false;
    const auto take = [&](std::string_view piece) {
        bytes += piece.substr(0, maxBytes - bytes.size());
        full = bytes.size() == maxBytes;
        return !full;
    };
    if (!readInPieces(take, std::numeric_limits<std::size_t>::max()) && !full)
        return std::nullopt;
    return bytes;
}

bool FolderItem::readInPieces(const std::function<bool(std::string_view)>& take, std::size_t maxBytes,
                              std::optional<std::size_t> exactBytes) const
{
    if (path_.empty() || faultFor(readFault(), path_) != 0)
        return false;
    // Opening does not wait (a FIFO opened to be read would wait for a writer), and what was
    // opened is checked, not the path, which may since name another file.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (!regular || size > maxBytes || (exactBytes && size != *exactBytes)) {
        ::close(fd);
        return false;
    }
    // One buffer, used again for every piece: however long the file, no memory is taken for it.
    char buffer[64 * 1024];
    std::size_t total = 0;
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0 && (!exactBytes || total == *exactBytes);
            break;
        }
        total += static_cast<std::size_t>(got);
        // The limit holds for what is read, whatever the file gained since its size was taken.
        if (total > maxBytes || !take(std::string_view(buffer, static_cast<std::size_t>(got)))) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

namespace {

// A file descriptor closed when it goes out of scope.
struct Descriptor {
    int fd = -1;

    Descriptor() = default;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    // 0, or -1 with errno set when closing reported a failure.
    int close()
    {
        const int result = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return result;
    }
};

// Writes the pieces one after the other to fd, a batch of them per system call, resuming after
// a short write. 0, or the errno of the failed write.
int writePieces(int fd, std::span<const std::string_view> pieces)
{
    std::vector<iovec> batch;
    std::size_t next = 0; // the first piece not wholly written
    std::size_t done = 0; // bytes of that piece already written
    while (next < pieces.size()) {
        batch.clear();
        for (std::size_t i = next; i < pieces.size() && batch.size() < IOV_MAX; ++i) {
            const std::string_view p = i == next ? pieces[i].substr(done) : pieces[i];
            if (!p.empty())
                batch.push_back({const_cast<char*>(p.data()), p.size()});
        }
        if (batch.empty())
            return 0;
        const ssize_t written = ::writev(fd, batch.data(), static_cast<int>(batch.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        auto left = static_cast<std::size_t>(written);
        while (next < pieces.size() && left >= pieces[next].size() - done) {
            left -= pieces[next].size() - done;
            done = 0;
            ++next;
        }
        done += left;
    }
    return 0;
}

// Where a write of `p` lands: the file a symbolic link at `p` leads to, so that the link stays a
// link and the file it names is the one replaced.
fs::path writeTarget(const fs::path& p)
{
    fs::path target = p;
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(target, ec))
            return target;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec)
            return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

constexpr std::size_t kTemporaryDigits = 6;
// What marks a temporary name as one of ours: no other program's file ends in it, so only our
// own leftovers are ever removed.
constexpr std::string_view kTemporaryMark = ".tibbet~";

// A temporary name of a file is this prefix and kTemporaryDigits lowercase hex digits: "." and
// the file's name, cut so that the whole fits in a name, then the mark. Any name that can be
// written has one.
std::string temporaryPrefix(const std::string& name)
{
    std::string prefix = nameThatFits("." + name, std::string(kTemporaryMark) + std::string(kTemporaryDigits, '0'));
    prefix.resize(prefix.size() - kTemporaryDigits);
    return prefix;
}

std::string temporaryName(const std::string& prefix)
{
    static std::mt19937 random{std::random_device{}()};
    const unsigned value = steps().temporaryDigits ? steps().temporaryDigits() : static_cast<unsigned>(random());
    char digits[kTemporaryDigits + 1];
    std::snprintf(digits, sizeof digits, "%06x", value & 0xFFFFFFu);
    return prefix + digits;
}

// Whether `name` is a temporary name of some file: ".", a name, the mark and the digits.
bool isTemporaryName(std::string_view name)
{
    constexpr std::size_t tail = kTemporaryMark.size() + kTemporaryDigits;
    if (name.size() < 2 + tail || name.front() != '.')
        return false;
    const std::string_view digits = name.substr(name.size() - kTemporaryDigits);
    return name.substr(name.size() - tail, kTemporaryMark.size()) == kTemporaryMark
        && std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// How long a temporary file stays untouched before it is taken for a leftover. A save changes
// its file with every write; after its last write come only a sync, a link and the rename,
// seconds even on a slow network mount. Ten minutes leaves room for that, and for the clocks of
// two machines that share a folder being some minutes apart.
constexpr time_t kLeftoverAgeSeconds = 10 * 60;

// Whether a temporary file is one that no save under way can still own: a regular file of this
// user's, unchanged for kLeftoverAgeSeconds. Another user's file, or one a save (of this or
// another program, maybe from another home or machine) is still writing or about to rename, stays.
bool isLeftover(const struct stat& st, time_t now)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtim.tv_sec <= now - kLeftoverAgeSeconds;
}

// Removes the leftovers under temporary names in the folder: what writes killed before their
// rename left. Once a run for each folder, at the first write into it, so that later writes
// cost the same however many entries the folder has; a folder that may not be listed keeps
// them, and so does one whose leftovers are not old enough yet, until a later run.
void removeLeftoversOnce(int folder)
{
    struct stat st {};
    if (::fstat(folder, &st) != 0)
        return;
    {
        CleanedFolders& cleaned = cleanedFolders();
        const std::lock_guard lock(cleaned.mutex);
        if (!cleaned.done.insert({st.st_dev, st.st_ino}).second)
            return;
    }
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) && isTemporaryName(entry->d_name))
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    const time_t now = ::time(nullptr);
    for (const std::string& name : leftovers) {
        struct stat leftover {};
        if (::fstatat(folder, name.c_str(), &leftover, AT_SYMLINK_NOFOLLOW) == 0 && isLeftover(leftover, now))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

// The errors with which an unnamed file cannot be made where the file system or the kernel has
// none: a kernel without O_TMPFILE sees a folder opened for writing (EISDIR) or no such file.
bool noUnnamedFiles(int err)
{
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == ENOENT;
}

// The name through which an unnamed file is linked into its folder; "" without procfs.
std::string procfsName(int fd)
{
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 ? name : std::string();
}

// A new file in `folder` under one of the temporary names from `prefix`, open for writing, its
// name in `made`; -1 with errno set, and `made` left as it was, when none can be made: a name
// this write did not make is never its to remove.
int createNamedTemporary(int folder, const std::string& prefix, mode_t mode, std::string& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(prefix);
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            made = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Links the unnamed file behind `procfs` into `folder` under one of the temporary names from
// `prefix`. 0, or the errno of the failure.
int linkUnderTemporaryName(const std::string& procfs, int folder, const std::string& prefix, std::string& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(prefix);
        if (::linkat(AT_FDCWD, procfs.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            made = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The sink of writeInPieces. Small pieces are gathered into a buffer; a piece as large as the
// buffer goes to the file as it is, in one system call with what the buffer holds before it.
class FileSink : public ByteSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}

    void append(std::string_view bytes) override
    {
        if (err_ != 0 || bytes.empty())
            return;
        if (bytes.size() >= kBufferBytes) {
            const std::string_view both[] = {std::string_view(buffer_.get(), used_), bytes};
            err_ = writePieces(fd_, both);
            used_ = 0;
            return;
        }
        if (bytes.size() > kBufferBytes - used_)
            flush();
        if (err_ == 0) {
            std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
        }
    }
    bool failed() const override { return err_ != 0; }
    // 0 once everything appended is written, else the errno of the first failure.
    int finish()
    {
        flush();
        return err_;
    }

private:
    void flush()
    {
        if (err_ == 0 && used_ > 0) {
            const std::string_view held[] = {std::string_view(buffer_.get(), used_)};
            err_ = writePieces(fd_, held);
        }
        used_ = 0;
    }

    static constexpr std::size_t kBufferBytes = 64 * 1024;
    int fd_;
    int err_ = 0;
    std::size_t used_ = 0;
    std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
};

} // namespace

bool FolderItem::writeAll(std::string_view bytes, std::string* error) const
{
    return writeAll(std::span<const std::string_view>(&bytes, 1), error);
}

bool FolderItem::writeAll(std::span<const std::string_view> pieces, std::string* error) const
{
    return replaceWith([pieces](int fd) { return writePieces(fd, pieces); }, error);
}

bool FolderItem::writeInPieces(const std::function<void(ByteSink&)>& write, std::string* error) const
{
    return replaceWith(
        [&write](int fd) {
            FileSink sink(fd);
            write(sink);
            return sink.finish();
        },
        error);
}

// The path goes to the system as the bytes it was made of, never through a text type that would
// turn a name that is not UTF-8 into another name: a file is written where it is read.
//
// The bytes go to an unnamed file in the target's folder (O_TMPFILE), so a crash while they are
// written leaves nothing behind. Once they are on the disk the file is linked in: under the
// target's name when there is no target yet, else under a temporary name that is renamed over
// the target. Where the file system or kernel has no unnamed files, or no procfs to link one
// through, the file is made under its temporary name from the start.
bool FolderItem::replaceWith(const std::function<int(int fd)>& fill, std::string* error) const
{
    const auto fail = [error](int err) {
        if (error)
            *error = err != 0 ? std::strerror(err) : "The file could not be written.";
        return false;
    };
    if (path_.empty())
        return fail(ENOENT);
    const fs::path target = writeTarget(path_);
    struct stat existing {};
    const bool existed = ::stat(target.c_str(), &existing) == 0;
    if (existed && S_ISDIR(existing.st_mode))
        return fail(EISDIR);
    // A file that may not be written is not replaced behind its back.
    if (existed && ::access(target.c_str(), W_OK) != 0)
        return fail(errno);

    // The folder is synced after the rename, so that the rename itself survives a power loss;
    // one that may be written but not read can only be opened as a place to name files in.
    const fs::path folderPath = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const bool folderSyncs = folder.fd >= 0;
    if (!folderSyncs && errno == EACCES)
        folder.fd = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0)
        return fail(errno);
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        return fail(EISDIR);
    const std::string prefix = temporaryPrefix(name);
    removeLeftoversOnce(folder.fd);

    // In place of an existing file the new one is private until it takes that file's
    // permissions; a new file is made with 0666, so that the umask decides.
    const mode_t mode = existed ? 0600 : 0666;
    Descriptor file;
    std::string procfs; // set while the file is unnamed
    if (!steps().namedTemporaryOnly) {
        file.fd = ::openat(folder.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (file.fd < 0 && !noUnnamedFiles(errno))
            return fail(errno);
        if (file.fd >= 0)
            procfs = procfsName(file.fd);
        if (procfs.empty())
            file.close();
    }
    // Until it is renamed, a named temporary file goes whatever happens, `fill` throwing included.
    struct Unfinished {
        int folder;
        std::string name;
        ~Unfinished()
        {
            if (!name.empty())
                ::unlinkat(folder, name.c_str(), 0);
        }
    } temporary{folder.fd, {}};
    if (procfs.empty()) {
        file.fd = createNamedTemporary(folder.fd, prefix, mode, temporary.name);
        if (file.fd < 0)
            return fail(errno);
    }

    int err = 0;
    // The old file's owner and group where the user may give them (root may; a user gives a
    // group he is a member of), so that a save by root leaves a user's file that user's; then
    // its mode, which a change of owner or group may have cut.
    if (existed && ::fchown(file.fd, existing.st_uid, existing.st_gid) != 0
        && ::fchown(file.fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // Not a member of that group: the file keeps the user's.
    }
    if (existed && ::fchmod(file.fd, existing.st_mode & 07777) != 0)
        err = errno;
    // Every byte is written and synced before the file is put in place, and any error cancels
    // the write: the old file stays whole, and a full disk fails the write instead of leaving
    // an empty file.
    if (err == 0)
        err = fill(file.fd);
    if (err == 0 && ::fsync(file.fd) != 0)
        err = errno;
    if (err == 0)
        err = faultFor(writeFault(), path_);
    bool placed = false;
    if (err == 0 && !procfs.empty()) {
        if (!existed && ::linkat(AT_FDCWD, procfs.c_str(), folder.fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            placed = true;
        else if (!existed && errno != EEXIST)
            err = errno;
        else // a target to replace, or one made since it was looked for
            err = linkUnderTemporaryName(procfs, folder.fd, prefix, temporary.name);
    }
    if (file.close() != 0 && err == 0)
        err = errno;
    if (err == 0 && !placed) {
        if (steps().beforeRename)
            steps().beforeRename();
        if (::renameat(folder.fd, temporary.name.c_str(), folder.fd, name.c_str()) != 0)
            err = errno;
    }
    if (err != 0)
        return fail(err);
    temporary.name.clear();
    if (folderSyncs && ::fsync(folder.fd) != 0 && errno != EINVAL)
        return fail(errno);
    return true;
}

bool FolderItem::holds(std::span<const std::string_view> pieces) const
{
    std::size_t size = 0;
    for (std::string_view p : pieces)
        size += p.size();
    std::size_t piece = 0;
    std::size_t at = 0; // bytes of that piece already compared
    // Compared a buffer at a time, so even a month of long entries needs no copy of the file.
    return readInPieces(
        [&](std::string_view rest) {
            while (!rest.empty()) {
                while (piece < pieces.size() && at == pieces[piece].size()) {
                    ++piece;
                    at = 0;
                }
                if (piece == pieces.size())
                    return false;
                const std::size_t n = std::min(rest.size(), pieces[piece].size() - at);
                if (std::memcmp(rest.data(), pieces[piece].data() + at, n) != 0)
                    return false;
                rest.remove_prefix(n);
                at += n;
            }
            return true;
        },
        size, size);
}

std::string FolderItem::readProblem() const
{
    int err = faultFor(readFault(), path_);
    if (err == 0) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0)
            err = errno;
        else if (S_ISDIR(st.st_mode))
            err = EISDIR;
        if (fd >= 0)
            ::close(fd);
        if (err == 0 && !S_ISREG(st.st_mode))
            return "it is not a regular file";
    }
    return err == 0 ? std::string() : std::string(std::strerror(err));
}

std::string FolderItem::folderProblem() const
{
    int err = faultFor(readFault(), path_);
    if (err == 0)
        err = faultFor(writeFault(), path_);
    std::error_code ec;
    const fs::file_status st = fs::status(path_, ec);
    if (err == 0 && ec)
        err = ec.value();
    if (err == 0 && !fs::is_directory(st))
        err = ENOTDIR;
    if (err == 0 && ::access(path_.c_str(), R_OK | W_OK | X_OK) != 0)
        err = errno;
    return err == 0 ? std::string() : std::string(std::strerror(err));
}

bool FolderItem::createFolder() const
{
    std::error_code ec;
    if (isFolder())
        return true;
    return fs::create_directory(path_, ec);
}

std::vector<FolderEntry> FolderItem::listing() const
{
    std::vector<FolderEntry> result;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // The type the listing gives; only a link or an unknown type costs a look at the item.
        const bool folder = it->is_directory(typeError) && !typeError;
        result.push_back({it->path().filename().string(), folder});
    }
    std::sort(result.begin(), result.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return result;
}

std::vector<FolderItem> FolderItem::entries() const
{
    std::vector<FolderItem> result;
    for (const FolderEntry& entry : listing())
        result.push_back(child(entry.name));
    return result;
}

bool FolderItem::deleteContents() const
{
    std::error_code ec;
    if (fs::is_symlink(path_, ec) || !fs::is_directory(path_, ec))
        return false;
    for (const FolderItem& entry : entries()) {
        if (!entry.deleteAll())
            return false;
    }
    return true;
}

bool FolderItem::deleteAll() const
{
    std::error_code ec;
    const auto st = fs::symlink_status(path_, ec);
    if (ec || !fs::exists(st))
        return !fs::exists(st);
    if (fs::is_directory(st) && !deleteContents())
        return false;
    return fs::remove(path_, ec) && !ec;
}

bool FolderItem::copyTo(const FolderItem& dest) const
{
    std::error_code ec;
    if (dest.exists())
        return false;
    fs::copy(path_, dest.path_, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return !ec;
}

bool FolderItem::renameTo(const FolderItem& dest, std::string* error) const
{
    std::error_code ec;
    if (dest.exists())
        ec = std::make_error_code(std::errc::file_exists);
    else
        fs::rename(path_, dest.path_, ec);
    if (ec && error)
        *error = std::strerror(ec.value());
    return !ec;
}

bool FolderItem::setHidden() const
{
    const FolderItem hiddenList = parent().child(".hidden");
    // A list that is there but cannot be read is not replaced by one holding only this name.
    const auto read = hiddenList.readAll(kMaxSettingsFileBytes);
    if (!read && hiddenList.exists())
        return false;
    std::string list = read.value_or(std::string());
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        if (line == name())
            return true;
    }
    if (!list.empty() && list.back() != '\n')
        list += '\n';
    list += name() + '\n';
    return hiddenList.writeAll(list);
}

std::string nameThatFits(std::string_view stem, std::string_view suffix)
{
    const std::size_t room = suffix.size() < kMaxFileNameBytes ? kMaxFileNameBytes - suffix.size() : 0;
    if (stem.size() > room) {
        std::size_t cut = room;
        // Back over the continuation bytes of a character the cut would split, and its lead.
        for (int k = 0; k < 3 && cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80; ++k)
            --cut;
        stem = stem.substr(0, cut);
    }
    return std::string(stem) + std::string(suffix);
}

bool isSinglePathComponent(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; });
}

std::string safeFileName(std::string_view proposed)
{
    std::string out(proposed);
    for (char& c : out) {
        if (c == '/' || c == '\0')
            c = '-';
    }
    return out;
}
