#pragma once
// An exclusive lock on a file that holds nothing else. The system drops it when its process
// ends, however it ends, so a lock is never left behind by a crash; the file is removed when
// the lock is released.

#include <filesystem>
#include <memory>

class FileLock {
public:
    enum class Outcome { Taken, HeldByAnother, Failed };

    // Takes the lock at `path`, making the file when it is missing; a lock is only given to
    // `lock` when Taken.
    static Outcome tryTake(const std::filesystem::path& path, std::unique_ptr<FileLock>& lock);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Removes the file and lets the lock go; only async-signal-safe calls.
    void release();

private:
    FileLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::filesystem::path path_;
    int fd_ = -1;
};
