#pragma once
// A real file system that runs out of room: a small tmpfs mounted on a folder for as long as
// this lives. Mounting needs root (as CI runs); where it cannot be had, `reason` says why and
// the test skips.

#include <cstddef>
#include <filesystem>
#include <string>

class SmallDisk {
public:
    SmallDisk(std::filesystem::path at, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::filesystem::path& path() const { return at_; }
    // Writes a filler file until the file system refuses another byte.
    void fill() const { fillDisk(at_); }
    // Removes the filler again.
    void makeRoom() const { makeRoomOnDisk(at_); }

    // The same for a disk that another process mounted (a test that starts the program).
    static void fillDisk(const std::filesystem::path& at);
    static void makeRoomOnDisk(const std::filesystem::path& at);

    std::string reason; // empty when mounted

private:
    std::filesystem::path at_;
};
