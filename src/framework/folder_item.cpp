#include "framework/folder_item.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>

#include <cstdio>
#include <random>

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

} // namespace

namespace fileFaults {
void setReadFault(Hook hook) { readFault() = std::move(hook); }
void setWriteFault(Hook hook) { writeFault() = std::move(hook); }
void reset()
{
    readFault() = nullptr;
    writeFault() = nullptr;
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

// A new file beside `target`, named after it, open for writing; -1 with errno set when none can
// be made. In place of an existing file it is made private until it takes that file's
// permissions; a new file is made with 0666, so that the umask decides.
int createTemporaryBeside(const fs::path& target, bool replacing, fs::path& made)
{
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, ".%06llx", static_cast<unsigned long long>(random() & 0xFFFFFF));
        made = target;
        made += suffix;
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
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

    fs::path temporary;
    const int fd = createTemporaryBeside(target, existed, temporary);
    if (fd < 0)
        return fail(errno);
    // Until it is renamed, the temporary file goes whatever happens, `fill` throwing included.
    struct Unfinished {
        int fd;
        const fs::path& temporary;
        bool open = true;
        bool renamed = false;
        ~Unfinished()
        {
            if (open)
                ::close(fd);
            if (!renamed)
                ::unlink(temporary.c_str());
        }
    } unfinished{fd, temporary};
    int err = 0;
    if (existed && ::fchmod(fd, existing.st_mode & 07777) != 0)
        err = errno;
    // Every byte is written and synced before the rename, and any error cancels the write: the
    // old file stays whole, and a full disk fails the write instead of leaving an empty file.
    if (err == 0)
        err = fill(fd);
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    unfinished.open = false;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0)
        err = faultFor(writeFault(), path_);
    if (err == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0)
        return fail(err);
    unfinished.renamed = true;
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

bool FolderItem::renameTo(const FolderItem& dest) const
{
    std::error_code ec;
    if (dest.exists())
        return false;
    fs::rename(path_, dest.path_, ec);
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
