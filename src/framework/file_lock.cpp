#include "framework/file_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Locks an open descriptor; one that cannot be locked is closed.
FileLock::Outcome lockOrClose(int fd)
{
    if (fd < 0)
        return FileLock::Outcome::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return FileLock::Outcome::Taken;
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? FileLock::Outcome::HeldByAnother : FileLock::Outcome::Failed;
}

} // namespace

FileLock::Outcome FileLock::tryTake(const std::filesystem::path& path, std::unique_ptr<FileLock>& lock)
{
    // A holder that releases removes the file, so the file locked here may be gone from the
    // path by the time the lock is had: then the path's new file is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Never through a link: a link in the lock file's place, dangling or not, would have the
        // file made or locked wherever it leads, as whoever runs the program.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat named {};
        if (fd < 0 && errno == ELOOP && ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
            return Outcome::Link;
        if (const Outcome outcome = lockOrClose(fd); outcome != Outcome::Taken)
            return outcome;
        struct stat locked {};
        if (::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino) {
            lock.reset(new FileLock(path, fd));
            return Outcome::Taken;
        }
        ::close(fd);
    }
    return Outcome::Failed;
}

FileLock::Outcome FileLock::tryTakeFolder(const std::filesystem::path& folder, std::unique_ptr<FileLock>& lock)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (const Outcome outcome = lockOrClose(fd); outcome != Outcome::Taken)
        return outcome;
    lock.reset(new FileLock({}, fd));
    return Outcome::Taken;
}

FileLock::~FileLock() { release(); }

void FileLock::release()
{
    if (fd_ < 0)
        return;
    if (!lockFile_.empty())
        ::unlink(lockFile_.c_str());
    ::close(fd_);
    fd_ = -1;
}
