#pragma once
// An exclusive lock on a file that holds nothing else, or on a folder itself. The system drops
// it when its process ends, however it ends, so a lock is never left behind by a crash; a lock
// file is removed when the lock is released.

#include <filesystem>
#include <memory>

class FileLock {
public:
    // Link: a symbolic link is in the lock file's place, which is never followed.
    enum class Outcome { Taken, HeldByAnother, Failed, Link };

    // Takes the lock at `path`, making the file when it is missing; a lock is only given to
    // `lock` when Taken.
    static Outcome tryTake(const std::filesystem::path& path, std::unique_ptr<FileLock>& lock);
    // Takes the lock on the folder itself (flock on its descriptor): for a folder in which no
    // lock file can be made. Every process that locks one folder must take the same locks.
    static Outcome tryTakeFolder(const std::filesystem::path& folder, std::unique_ptr<FileLock>& lock);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Removes a lock file and lets the lock go; only async-signal-safe calls.
    void release();

private:
    FileLock(std::filesystem::path lockFile, int fd) : lockFile_(std::move(lockFile)), fd_(fd) {}

    // The lock file removed on release; empty for a folder's lock, which removes nothing.
    std::filesystem::path lockFile_;
    int fd_ = -1;
};
