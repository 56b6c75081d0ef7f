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
    // Read straight into a string of the file's size, not grown and copied a piece at a time: a
    // month of long entries is megabytes.
    std::error_code ec;
    const auto size = fs::file_size(path_, ec);
    std::string bytes(ec ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    // Whatever the file gained since its size was taken.
    for (char buffer[4096]; in.read(buffer, sizeof buffer) || in.gcount() > 0;)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return bytes;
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

std::vector<FolderEntry> FolderItem::listing() const
{
    std::vector<FolderEntry> result;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // The type the listing gives; only a link or an unknown type costs a look at the item.
        const bool folder = it->is_directory(typeError) && !typeError;
        result.push_back({it->path().filename().string(), folder});
    }
    std::sort(result.begin(), result.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return result;
}

std::vector<FolderItem> FolderItem::entries() const
{
    std::vector<FolderItem> result;
    for (const FolderEntry& entry : listing())
        result.push_back(child(entry.name));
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
