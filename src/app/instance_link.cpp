#include "app/instance_link.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include "app/app.h"
#include "framework/folders.h"

bool isPrivateFolder(const std::string& path)
{
    struct stat st = {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

namespace {

std::string socketName()
{
    const QByteArray key = QByteArray::fromStdString(dataFolder().pathString());
    return "tibbet-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24).toStdString();
}

// Qt's local sockets take their path as text, which cannot name a folder whose name is not UTF-8.
bool fitsASocket(const std::string& path)
{
    return path.size() < sizeof(sockaddr_un::sun_path) && folders::qtCanName(path);
}

// "tibbet-<uid>" in the temporary folder. Qt gives no temporary folder for a TMPDIR that is not
// there: then there is none, rather than one at the root.
std::string temporaryFolderPath()
{
    const std::string temp = QFile::encodeName(QDir::tempPath()).toStdString();
    if (temp.size() < 2 || temp.front() != '/')
        return {};
    return temp + "/tibbet-" + std::to_string(::geteuid());
}

// Made only when `name` fits in it as a socket, so that no folder is left that cannot be used.
std::string ownTemporaryFolder(const std::string& name)
{
    const std::string folder = temporaryFolderPath();
    if (folder.empty() || !fitsASocket(folder + "/" + name))
        return {};
    ::mkdir(folder.c_str(), 0700); // one already there is checked below like any other
    return isPrivateFolder(folder) ? folder : std::string();
}

} // namespace

std::string instanceSocketFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime.toStdString()))
        return runtime.toStdString();
    return ownTemporaryFolder(socketName());
}

std::string instanceServerName()
{
    const std::string name = socketName();
    if (const std::string folder = instanceSocketFolder(); !folder.empty() && fitsASocket(folder + "/" + name))
        return folder + "/" + name;
    // A runtime folder whose path is too long for a socket, or not UTF-8, gives way to the
    // temporary one, which is made only then: a start that has its runtime folder leaves the
    // temporary folder alone.
    if (const std::string folder = ownTemporaryFolder(name); !folder.empty())
        return folder + "/" + name;
    return {};
}

std::optional<std::vector<std::string>> parseInstanceMessage(const QByteArray& message)
{
    if (message.isEmpty() || message.size() > kMaxInstanceMessage || !message.endsWith('\0'))
        return std::nullopt;
    std::vector<std::string> paths;
    if (message.size() == 1)
        return paths;
    for (const QByteArray& part : message.chopped(1).split('\0')) {
        if (!part.startsWith('/'))
            return std::nullopt;
        paths.push_back(part.toStdString());
    }
    return paths;
}

bool handOverToRunningInstance(const std::vector<std::string>& documents)
{
    const std::string name = instanceServerName();
    if (name.empty())
        return false;
    // Paths end with NUL, which no path holds; a lone NUL asks only for the window.
    QByteArray message;
    for (const std::string& d : documents)
        message += QByteArray::fromStdString(d) + '\0';
    if (message.isEmpty())
        message = QByteArray(1, '\0');
    if (!parseInstanceMessage(message))
        return false; // the running one would drop it; this launch opens them itself
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(name));
    if (!socket.waitForConnected(500))
        return false;
    socket.write(message);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

void DataFolderLock::release()
{
    if (lock)
        lock->release();
    if (folderLock)
        folderLock->release();
}

namespace {

// Why a folder cannot be locked. A folder that is missing could not be made: then the reason
// is that of the nearest folder above it, when that one cannot be written in.
std::string lockProblem(const FolderItem& folder)
{
    const std::string own = folder.folderProblem();
    FolderItem above = folder;
    while (!above.exists() && above.path() != above.path().root_path() && !above.path().empty())
        above = above.parent();
    const std::string aboveProblem = above.path() == folder.path() ? std::string() : above.folderProblem();
    return aboveProblem.empty() ? own : aboveProblem;
}

} // namespace

DataFolderLock lockDataFolder()
{
    DataFolderLock result;
    // Held for the whole run; a process that ended, however it ended, holds it no more.
    using Outcome = FileLock::Outcome;
    const Outcome file = FileLock::tryTake(dataFolder().child(kDataFolderLockName).path(), result.lock);
    // A link in the lock file's place is no lock file; the folder alone is not locked instead, so
    // that the start stops and says so.
    if (file == Outcome::Link) {
        result.problem = std::string("its lock file \"") + kDataFolderLockName + "\" is a symbolic link";
        return result;
    }
    result.heldByAnother = file == Outcome::HeldByAnother ||
                           FileLock::tryTakeFolder(dataFolder().path(), result.folderLock) == Outcome::HeldByAnother;
    if (result.heldByAnother) {
        result.lock.reset();
        result.folderLock.reset();
    } else if (!result.held()) {
        result.problem = lockProblem(dataFolder());
    }
    return result;
}

InstanceServer::InstanceServer(Receiver receiver) : server_(std::make_unique<QLocalServer>()), receiver_(std::move(receiver))
{
    const QString name = QString::fromStdString(instanceServerName());
    if (name.isEmpty())
        return;
    // Only the holder of the DataFolder's lock gets here: a socket left at this path is stale.
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
                *buffer += socket->read(kMaxInstanceMessage + 1 - buffer->size());
                // More than any hand-over holds: dropped, and nothing more is read.
                if (buffer->size() > kMaxInstanceMessage)
                    socket->abort();
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket, buffer] {
                if (buffer->size() <= kMaxInstanceMessage)
                    *buffer += socket->read(kMaxInstanceMessage + 1 - buffer->size());
                socket->deleteLater();
                // Whatever the paths name, the opening says why it cannot be opened.
                if (const auto paths = parseInstanceMessage(*buffer))
                    receiver_(*paths);
            });
        }
    });
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listening() const { return server_->isListening(); }
