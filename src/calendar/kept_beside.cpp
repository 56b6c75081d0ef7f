#include "calendar/kept_beside.h"

#include <filesystem>

std::string settingsFileReadProblem(const FolderItem& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file.path(), ec))
        return {};
    if (const auto size = std::filesystem::file_size(file.path(), ec); !ec && size > kMaxSettingsFileBytes)
        return "it is larger than the " + std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) +
               " MB a preferences file may hold";
    return file.readProblem();
}

std::string preferencesFileProblem(const FolderItem& file, const std::function<bool(const FolderItem&)>& isPreferences)
{
    const std::string quoted = "\"" + file.name() + "\"";
    if (const std::string why = settingsFileReadProblem(file); !why.empty())
        return quoted + " could not be read: " + why + ".";
    std::error_code ec;
    if (!std::filesystem::exists(file.path(), ec))
        return {};
    if (!isPreferences(file))
        return quoted + " is not a Tibbet preferences file.";
    // A read that fails part way, where opening it did not.
    if (!file.readAll(kMaxSettingsFileBytes))
        return quoted + " could not be read.";
    return {};
}

FolderItem keepBesideAsUnreadable(const FolderItem& file)
{
    for (int n = 1; n < 100; ++n) {
        const FolderItem aside = file.parent().child(file.name() + ".unreadable" + (n == 1 ? "" : " " + std::to_string(n)));
        if (aside.exists())
            continue;
        return file.renameTo(aside) ? aside : FolderItem();
    }
    return {};
}
