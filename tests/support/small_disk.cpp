/*
 * Mounts a size-limited tmpfs in the constructor and detaches it in the destructor, and fills or
 * frees it through one filler file. A failed mount does not throw: it leaves its cause in reason,
 * which also tells the destructor that there is nothing to unmount.
 */
#include "support/small_disk.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const char* const kFiller = ".filler";
}

SmallDisk::SmallDisk(fs::path at, std::size_t bytes) : at_(std::move(at))
{
    fs::create_directories(at_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tibbet-test", at_.c_str(), "tmpfs", 0, options.c_str()) != 0)
        reason = std::string("cannot mount a tmpfs here (") + std::strerror(errno) +
                 "); run as root to test a real full disk";
}

SmallDisk::~SmallDisk()
{
    if (reason.empty())
        ::umount2(at_.c_str(), MNT_DETACH);
}

void SmallDisk::fillDisk(const fs::path& at)
{
    const int fd = ::open((at / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Large pieces first, then single bytes for the last of the room.
    const std::string block(4096, 'f');
    for (std::size_t piece = block.size(); piece > 0; piece /= 2) {
        // A short or refused write ends this size and the next half is tried: 4096, 2048 and so on
        // down to 1, after which 1 / 2 = 0 ends the loop.
        while (::write(fd, block.data(), piece) == static_cast<ssize_t>(piece)) {
        }
    }
    ::close(fd);
}

void SmallDisk::makeRoomOnDisk(const fs::path& at) { fs::remove(at / kFiller); }
