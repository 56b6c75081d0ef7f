#pragma once
// One running Tibbet per DataFolder. A lock file in the DataFolder keeps a second running copy
// from writing the same calendars; a later launch hands its documents to the running one over a
// local socket in the user's own runtime folder, and ends. Nothing another user can create or
// read lies on that path: the folder is checked to be this user's alone before it is used.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/file_lock.h"

class QByteArray;
class QLocalServer;

// Whether a folder is this user's alone: a real folder (not a link), owned by the user, that
// no one else may enter.
bool isPrivateFolder(const std::string& path);
// The folder the socket lives in: $XDG_RUNTIME_DIR when it is private, else "tibbet-<uid>" in
// the temporary folder, made with mode 0700 (only where the socket's path fits in it) and
// checked before use. Empty when neither is, or when there is no temporary folder.
std::string instanceSocketFolder();
// Full path of the socket for the DataFolder in use (so two data folders never meet); empty
// when there is no private folder for it or the path would be too long for a socket. The
// temporary folder's "tibbet-<uid>" is made only when the socket goes there.
std::string instanceServerName();

// The documents a hand-over message names: each an absolute path ending with NUL; a lone NUL
// asks only for the window. Nothing when the message is larger than kMaxInstanceMessage or not
// of that form: it is dropped whole.
inline constexpr int kMaxInstanceMessage = 64 * 1024;
std::optional<std::vector<std::string>> parseInstanceMessage(const QByteArray& message);

// Sends the documents (possibly none) to a running instance; false when none answers.
[[nodiscard]] bool handOverToRunningInstance(const std::vector<std::string>& documents);

// The lock of the DataFolder: a lock file in it and the folder itself. Where no lock file can
// be made (a folder that cannot be written) the folder's own lock holds alone, and a lock file
// that a Tibbet holds is respected however the folder is now. `heldByAnother` when a running
// Tibbet holds either; a lock left by a process that has ended is taken over. Neither can be
// had only where the folder cannot be opened at all.
struct DataFolderLock {
    std::unique_ptr<FileLock> lock;
    std::unique_ptr<FileLock> folderLock;
    bool heldByAnother = false;
    // Why neither could be had, the system's reason; empty otherwise.
    std::string problem;

    bool held() const { return lock || folderLock; }
    // Lets both go; only async-signal-safe calls.
    void release();
};
DataFolderLock lockDataFolder();
// Name of the lock file in the DataFolder (hidden: it starts with a dot).
inline constexpr const char* kDataFolderLockName = ".tibbet.lock";

class InstanceServer {
public:
    // Called with the documents a later launch handed over (empty: bring the window forward).
    // A message that is too large or malformed is dropped. Every path of one that is not is a
    // document to open, whatever it names: the opening tells why one cannot be opened.
    using Receiver = std::function<void(const std::vector<std::string>&)>;
    explicit InstanceServer(Receiver receiver);
    ~InstanceServer();
    bool listening() const;

private:
    std::unique_ptr<QLocalServer> server_;
    Receiver receiver_;
};
