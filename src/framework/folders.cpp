#include "framework/folders.h"

#include <cerrno>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
std::filesystem::path& applicationOverride()
{
    static std::filesystem::path p;
    return p;
}
}

namespace folders {

FolderItem documents()
{
    return FolderItem(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
}

FolderItem preferences()
{
    // The XDG rules ignore a relative $XDG_CONFIG_HOME; Qt takes it as it is, against whatever
    // the working folder is, where the preferences could not be made or found again.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (QDir::isAbsolutePath(config))
        return FolderItem(config.toStdString());
    return FolderItem((QDir::homePath() + QStringLiteral("/.config")).toStdString());
}

bool makePreferencesFolder()
{
    const std::filesystem::path folder = preferences().path();
    if (!folder.is_absolute())
        return false;
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        // An existing folder, or a link to one, is kept as it is, whatever its mode.
        std::error_code ec;
        if (!std::filesystem::is_directory(made, ec) && ::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return preferences().isFolder();
}

FolderItem application()
{
    if (!applicationOverride().empty())
        return FolderItem(applicationOverride());
    const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path installed = TIBBET_INSTALL_DATADIR;
    if (exeDir.filename() == "bin" && std::filesystem::is_directory(exeDir.parent_path() / "share" / "tibbet"))
        return FolderItem(exeDir.parent_path() / "share" / "tibbet");
    if (exeDir.filename() == "bin" && exeDir.parent_path() / "share" / "tibbet" == installed)
        return FolderItem(installed);
    return FolderItem(exeDir);
}

void setApplicationFolder(const std::filesystem::path& p) { applicationOverride() = p; }

} // namespace folders
