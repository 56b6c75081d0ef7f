#include "support/temp_home.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/un.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include "framework/folder_item.h"
#include "framework/folders.h"

namespace fs = std::filesystem;

namespace {
void pointHomeAt(const fs::path& home, const fs::path& runtime)
{
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Documents");
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / ".local/share").string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((home / ".cache").string()));
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
}

// Removes a temporary folder by the bytes of its names: QTemporaryDir goes by QString, which
// cannot name a file whose name is not UTF-8, and would leave such a file and its folders.
// Says why not, or nothing.
std::string removeByBytes(const QTemporaryDir& dir)
{
    std::error_code ec;
    const fs::path path = dir.path().toStdString();
    fs::remove_all(path, ec);
    return ec ? "cannot remove " + path.string() + ": " + ec.message() : std::string();
}

// The process's home, removed when the process ends.
struct ProcessHome {
    ~ProcessHome()
    {
        if (const std::string failed = removeByBytes(dir); !failed.empty())
            std::fprintf(stderr, "%s\n", failed.c_str());
    }
    QTemporaryDir dir;
    std::unique_ptr<QTemporaryDir> runtime = TempHome::shortPrivateFolder();
};
} // namespace

void TempHome::prepareProcess()
{
    static ProcessHome processHome;
    pointHomeAt(processHome.dir.path().toStdString(), processHome.runtime->path().toStdString());
}

void TempHome::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    runtime_ = shortPrivateFolder();
    ASSERT_TRUE(runtime_->isValid());
    pointHomeAt(home(), runtimePath());
    fs::create_directories(appFolderPath());
    folders::setApplicationFolder(appFolderPath());
    fileFaults::reset();
}

void TempHome::TearDown()
{
    // Windows and dialogs of one test never reach the next.
    // Deleting one can delete another (a menu owned by a window), so hold them weakly.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    folders::setApplicationFolder({});
    fileFaults::reset();
    if (const std::string failed = removeByBytes(*dir_); !failed.empty())
        ADD_FAILURE() << failed;
    dir_.reset();
    runtime_.reset();
}

fs::path TempHome::home() const { return dir_->path().toStdString(); }

std::unique_ptr<QTemporaryDir> TempHome::shortPrivateFolder(qsizetype roomBelow)
{
    const QString name = QStringLiteral("/t-XXXXXX");
    // The test's temporary folder when a socket fits below it and its name reads back the same;
    // otherwise the system's.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    if (!tmpdir.isEmpty() && QFile::encodeName(QFile::decodeName(tmpdir)) == tmpdir &&
        tmpdir.size() + name.size() + roomBelow < qsizetype(sizeof(sockaddr_un::sun_path))) {
        auto dir = std::make_unique<QTemporaryDir>(QFile::decodeName(tmpdir) + name);
        if (dir->isValid())
            return dir;
    }
    return std::make_unique<QTemporaryDir>(QStringLiteral("/tmp") + name);
}

fs::path TempHome::runtimePath() const { return runtime_->path().toStdString(); }

void TempHome::writeFile(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempHome::readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path TempHome::fixturePath(const std::string& name) { return fs::path(TIBBET_FIXTURES) / name; }

std::string TempHome::fixture(const std::string& name) { return readFile(fixturePath(name)); }
