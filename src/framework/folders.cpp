#include "framework/folders.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace fs = std::filesystem;

namespace {
fs::path& applicationOverride()
{
    static fs::path p;
    return p;
}

// The folders are built from the bytes the system gives: Qt's QString paths turn a name that
// is not UTF-8 into U+FFFD, which names another folder. The rules are those of QStandardPaths.

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// $HOME as QDir::homePath gives it: "/" when unset, without "." or ".." steps or a final "/".
fs::path home()
{
    const std::string set = environment("HOME");
    std::string clean = fs::path(set.empty() ? "/" : set).lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

// The folder that xdg-user-dirs keeps under `key` (such as "DOCUMENTS") in user-dirs.dirs:
// a line XDG_<key>_DIR="$HOME/..." or an absolute path, the last such line counting.
std::optional<std::string> xdgUserFolder(std::string_view key)
{
    std::ifstream file(folders::preferences().path() / "user-dirs.dirs", std::ios::binary);
    std::optional<std::string> found;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t end = line.rfind("_DIR=");
        if (!line.starts_with("XDG_") || end == std::string::npos || std::string_view(line).substr(4, end - 4) != key)
            continue;
        std::string value = line.substr(end + 5);
        if (value.size() > 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME"))
            value = home().string() + value.substr(5);
        if (value.size() > 1 && value.back() == '/')
            value.pop_back();
        if (!value.empty())
            found = value;
    }
    return found;
}

// Qt keeps its settings (QtProject.conf) in the Preferences folder by text: for a folder whose
// name is not UTF-8 it would make a U+FFFD twin beside it. That folder is then reached through a
// descriptor held for the run; without it, through one of a file, under which nothing can be
// made, so that the dialogs' history is left out.
void placeQtSettings()
{
    const std::string folder = folders::preferences().pathString();
    if (folders::qtCanName(folder))
        return;
    folders::makePreferencesFolder(); // as Qt would make it for a name that it can give
    int held = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held < 0)
        held = ::open("/dev/null", O_PATH | O_CLOEXEC);
    const QString reached = QStringLiteral("/proc/self/fd/%1").arg(held);
    if (held < 0 || !QFileInfo::exists(reached))
        return;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reached);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, reached);
}
} // namespace

namespace folders {

FolderItem documents()
{
    if (const auto set = xdgUserFolder("DOCUMENTS"))
        return FolderItem(*set);
    return FolderItem(home() / "Documents");
}

FolderItem preferences()
{
    // The XDG rules ignore a relative $XDG_CONFIG_HOME; Qt takes it as it is, against whatever
    // the working folder is, where the preferences could not be made or found again.
    const fs::path config = environment("XDG_CONFIG_HOME");
    if (config.is_absolute())
        return FolderItem(config);
    return FolderItem(home() / ".config");
}

bool makePreferencesFolder()
{
    const fs::path folder = preferences().path();
    if (!folder.is_absolute())
        return false;
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        // An existing folder, or a link to one, is kept as it is, whatever its mode.
        std::error_code ec;
        if (!fs::is_directory(made, ec) && ::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return preferences().isFolder();
}

bool qtCanName(const std::string& path)
{
    const QByteArray bytes = QByteArray::fromStdString(path);
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

void keepQtToFoldersItCanName()
{
    // Qt's temporary folder is empty for a TMPDIR it cannot find, and its runtime folder would
    // then be made at the root.
    const std::string temp = environment("TMPDIR");
    struct stat st = {};
    if (!temp.empty() && (!qtCanName(temp) || ::stat(temp.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
                          ::access(temp.c_str(), W_OK | X_OK) != 0))
        ::unsetenv("TMPDIR");
    // Qt makes its runtime folder where it names it.
    if (!qtCanName(environment("XDG_RUNTIME_DIR")))
        ::unsetenv("XDG_RUNTIME_DIR");
    placeQtSettings();
}

FolderItem application()
{
    if (!applicationOverride().empty())
        return FolderItem(applicationOverride());
    std::error_code ec;
    fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec)
        exeDir = QCoreApplication::applicationDirPath().toStdString();
    const fs::path installed = TIBBET_INSTALL_DATADIR;
    if (exeDir.filename() == "bin" && fs::is_directory(exeDir.parent_path() / "share" / "tibbet"))
        return FolderItem(exeDir.parent_path() / "share" / "tibbet");
    if (exeDir.filename() == "bin" && exeDir.parent_path() / "share" / "tibbet" == installed)
        return FolderItem(installed);
    return FolderItem(exeDir);
}

void setApplicationFolder(const fs::path& p) { applicationOverride() = p; }

} // namespace folders
