#include "framework/folders.h"

#include <QCoreApplication>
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
    return FolderItem(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString());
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
