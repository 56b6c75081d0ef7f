#pragma once
// A reference to a file or folder that need not exist, with the few operations the program
// uses. Every write goes through writeAll or writeInPieces, which replace the file whole or not
// at all.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One entry of a folder listing: its name and whether it is a folder (or a link to one).
struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// The largest file the program reads or writes (a month of long entries stays far below it).
inline constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// Where a writer puts its bytes a piece at a time: a file being written (FolderItem::writeInPieces)
// or a string. A sink whose file failed takes no more bytes and says so, so a long export can
// stop early; the failure itself is reported once, by the write.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void append(std::string_view bytes) = 0;
    virtual bool failed() const { return false; }
};

class StringSink : public ByteSink {
public:
    void append(std::string_view bytes) override { bytes_ += bytes; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(std::filesystem::path p) : path_(std::move(p)) {}

    const std::filesystem::path& path() const { return path_; }
    std::string pathString() const { return path_.string(); }
    std::string name() const { return path_.filename().string(); }
    bool isNull() const { return path_.empty(); }

    FolderItem child(std::string_view name) const { return FolderItem(path_ / std::string(name)); }
    FolderItem parent() const { return FolderItem(path_.parent_path()); }

    bool exists() const;
    bool isFolder() const;
    bool isFile() const;

    // The whole content, or nothing when the file cannot be read or holds more than maxBytes
    // (a file that size is not one of the program's, and reading it would only eat memory).
    std::optional<std::string> readAll(std::size_t maxBytes = kMaxFileBytes) const;
    // At most the first maxBytes bytes; nothing when the file cannot be read.
    std::optional<std::string> readHead(std::size_t maxBytes) const;
    // Hands the content to `take` a piece at a time as it is read, until `take` returns false.
    // Only a regular file is read, opened without waiting for a writer as a FIFO would.
    // False when the file cannot be read, holds more than maxBytes (or not exactly exactBytes,
    // when given), or `take` stopped it; `take` may have been given part of the file by then.
    [[nodiscard]] bool readInPieces(const std::function<bool(std::string_view)>& take, std::size_t maxBytes = kMaxFileBytes,
                      std::optional<std::size_t> exactBytes = std::nullopt) const;
    // Writes through a temporary file in the same folder put in place of the target, so an
    // interrupted or failed write leaves any old file whole. The temporary file is unnamed
    // where the file system allows, so a crash leaves no copy behind; otherwise, and for the
    // moment between its link and its rename over an old file, it is named "." + the target's name
    // (cut to fit) + ".tibbet~" + 6 hex digits. The first write of a run into a folder removes the
    // regular files there that carry that mark, which only a write killed before its rename leaves,
    // once they are the user's own and untouched for minutes: a save under way in another program
    // is never disturbed. Every byte is checked to have reached the disk before the rename: a full
    // disk fails the write instead of leaving an empty file. A replaced file keeps its mode and,
    // where the user may give them, its owner and group; the folder is synced after the rename. A
    // symbolic link stays a link and the file it leads to is replaced. The path is used as its
    // bytes, like every read's, so a name that is not UTF-8 is written where it is read. On failure
    // `error` gives the system's reason.
    [[nodiscard]] bool writeAll(std::string_view bytes, std::string* error = nullptr) const;
    // The same with the bytes given as pieces to write one after the other.
    [[nodiscard]] bool writeAll(std::span<const std::string_view> pieces, std::string* error = nullptr) const;
    // writeAll for bytes made as they are written: `write` appends them to the sink it is
    // handed, and they go to the temporary file as they come, so a long export is never held
    // whole in memory. The file is replaced only once `write` has returned and every byte
    // reached the disk; after any failure it stays as it was.
    [[nodiscard]] bool writeInPieces(const std::function<void(ByteSink&)>& write, std::string* error = nullptr) const;
    // Whether the file holds exactly the pieces' bytes, one after the other; false when it
    // cannot be read.
    bool holds(std::span<const std::string_view> pieces) const;
    // Why this file cannot be opened to be read (the system's reason, or that it is not a
    // regular file: a FIFO or a device opens well enough, but is never read), or "" when it can.
    std::string readProblem() const;
    // Why this folder cannot be listed or written in (the system's reason), or "" when it can.
    std::string folderProblem() const;

    [[nodiscard]] bool createFolder() const;
    // Folder entries sorted by name, symbolic links included as entries (never followed).
    std::vector<FolderItem> entries() const;
    // The same entries by name, each with its kind as the listing gives it.
    std::vector<FolderEntry> listing() const;
    // Deletes the item and, for a folder, everything inside it; never follows a symbolic link.
    // Stops at the first entry it cannot delete and returns false.
    [[nodiscard]] bool deleteAll() const;
    // Deletes every entry inside a folder and keeps the folder.
    [[nodiscard]] bool deleteContents() const;
    // Copies a file, or a folder with its content, to dest (which must not exist).
    [[nodiscard]] bool copyTo(const FolderItem& dest) const;
    // Fails when dest exists; on failure `error` gives the system's reason.
    [[nodiscard]] bool renameTo(const FolderItem& dest, std::string* error = nullptr) const;
    // Hides the item from file managers by naming it in the parent's `.hidden` file.
    [[nodiscard]] bool setHidden() const;

private:
    // The steps every write shares around `fill`, which writes the content to the open
    // temporary file and returns 0 or the errno of its failure.
    [[nodiscard]] bool replaceWith(const std::function<int(int fd)>& fill, std::string* error) const;

    std::filesystem::path path_;
};

// The longest name of a folder entry, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;
// `stem` followed by `suffix`, the stem cut (never inside a UTF-8 character) so that the whole
// fits in a name: how a name made from another keeps its suffix, which says what it is.
std::string nameThatFits(std::string_view stem, std::string_view suffix);

// Preference, translation and profile files are small; one larger than this is not read, and
// the program never writes one it would refuse to read.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// Test hooks standing in for a failing disk: each is asked with the path about to be read
// (the reads, holds, folderProblem) or written (the writes, folderProblem) and returns the errno
// the operation fails with, or 0 to let it go ahead. The program never sets them.
namespace fileFaults {
using Hook = std::function<int(const std::filesystem::path&)>;
void setReadFault(Hook hook);
void setWriteFault(Hook hook);
// Called when a write's file is whole under its temporary name, just before the rename over
// the target: where a crash leaves that file behind.
void setBeforeRename(std::function<void()> step);
// Makes writes take the way of a file system without unnamed files: a named temporary file.
void setNamedTemporaryOnly(bool on);
// Makes the six hex digits of temporary names come from `next` (its low 24 bits), not chance.
void setTemporaryDigits(std::function<unsigned()> next);
// Makes the next write into each folder remove leftovers there again, as a new run would.
void forgetCleanedFolders();
// All of the above undone, and the cleaned folders forgotten.
void reset();
} // namespace fileFaults

// Whether a name read from a file or typed by the user names exactly one entry of a folder.
bool isSinglePathComponent(std::string_view name);
// A proposed file name made from names the user chose (month names): a "/" or NUL in it
// becomes "-", so it can only ever name a file in the folder the save dialog shows.
std::string safeFileName(std::string_view proposed);
