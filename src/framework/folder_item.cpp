#include "framework/folder_item.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <QSaveFile>
#include <QString>

namespace fs = std::filesystem;

bool FolderItem::exists() const
{
    std::error_code ec;
    return !path_.empty() && fs::exists(fs::symlink_status(path_, ec));
}

bool FolderItem::isFolder() const
{
    std::error_code ec;
    return !path_.empty() && fs::is_directory(path_, ec);
}

bool FolderItem::isFile() const
{
    std::error_code ec;
    return !path_.empty() && fs::is_regular_file(path_, ec);
}

std::optional<std::string> FolderItem::readAll() const
{
    if (!isFile())
        return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(out).str();
}

bool FolderItem::writeAll(std::string_view bytes, std::string* error) const
{
    QSaveFile file(QString::fromStdString(path_.string()));
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString().toStdString();
        return false;
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        if (error)
            *error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString().toStdString();
        return false;
    }
    return true;
}

bool FolderItem::createFolder() const
{
    std::error_code ec;
    if (isFolder())
        return true;
    return fs::create_directory(path_, ec);
}

std::vector<FolderItem> FolderItem::entries() const
{
    std::vector<FolderItem> result;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
        result.emplace_back(it->path());
    std::sort(result.begin(), result.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.name() < b.name(); });
    return result;
}

bool FolderItem::deleteContents() const
{
    std::error_code ec;
    if (fs::is_symlink(path_, ec) || !fs::is_directory(path_, ec))
        return false;
    for (const FolderItem& entry : entries()) {
        if (!entry.deleteAll())
            return false;
    }
    return true;
}

bool FolderItem::deleteAll() const
{
    std::error_code ec;
    const auto st = fs::symlink_status(path_, ec);
    if (ec || !fs::exists(st))
        return !fs::exists(st);
    if (fs::is_directory(st) && !deleteContents())
        return false;
    return fs::remove(path_, ec) && !ec;
}

bool FolderItem::copyTo(const FolderItem& dest) const
{
    std::error_code ec;
    if (dest.exists())
        return false;
    fs::copy(path_, dest.path_, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return !ec;
}

bool FolderItem::renameTo(const FolderItem& dest) const
{
    std::error_code ec;
    if (dest.exists())
        return false;
    fs::rename(path_, dest.path_, ec);
    return !ec;
}

bool FolderItem::setHidden() const
{
    const FolderItem hiddenList = parent().child(".hidden");
    std::string list = hiddenList.readAll().value_or(std::string());
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        if (line == name())
            return true;
    }
    if (!list.empty() && list.back() != '\n')
        list += '\n';
    list += name() + '\n';
    return hiddenList.writeAll(list);
}

bool isSinglePathComponent(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; });
}

std::string safeFileName(std::string_view proposed)
{
    std::string out(proposed);
    for (char& c : out) {
        if (c == '/' || c == '\0')
            c = '-';
    }
    return out;
}
