/*
 * Checks a preferences file and moves a file that cannot be used to a free name in its own folder.
 * keepBesideAsUnreadable first picks the name and then renames. A null FolderItem carries "no name
 * left" from the search to moveBeside, which turns it into an error.
 */
#include "calendar/kept_beside.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

FolderItem freeNameBeside(const FolderItem& file, const std::function<std::string(int)>& name)
{
    for (int n = 1; n < 100; ++n) {
        const FolderItem aside = file.parent().child(name(n));
        if (!aside.exists())
            return aside;
    }
    return {};
}

FolderItem unreadableNameBeside(const FolderItem& file)
{
    return freeNameBeside(file, [&file](int n) {
        return nameThatFits(file.name(), n == 1 ? ".unreadable" : ".unreadable " + std::to_string(n));
    });
}

std::string settingsFileReadProblem(const FolderItem& file)
{
    // With an error_code, exists reports a failed lookup as false instead of throwing, so such a
    // path counts as nothing there.
    std::error_code ec;
    if (!std::filesystem::exists(file.path(), ec))
        return {};
    // A file of exactly the limit passes. If the size cannot be had, the test is skipped and
    // readProblem gives the reason.
    if (const auto size = std::filesystem::file_size(file.path(), ec); !ec && size > kMaxSettingsFileBytes)
        return "it is larger than the " + std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) +
               " MB a preferences file may hold";
    return file.readProblem();
}

std::string preferencesFileProblem(const FolderItem& file, const std::function<bool(const FolderItem&)>& isPreferences)
{
    std::error_code ec;
    if (!std::filesystem::exists(file.path(), ec))
        return {};
    const std::string quoted = "\"" + file.name() + "\"";
    // One read decides whether it can be read whole; the reason is looked for only when not.
    if (!file.readAll(kMaxSettingsFileBytes)) {
        // The reason may be empty although the read failed, for instance when the file has gone
        // since; the sentence then ends without a colon.
        const std::string why = settingsFileReadProblem(file);
        return quoted + " could not be read" + (why.empty() ? "" : ": " + why) + ".";
    }
    if (!isPreferences(file))
        return quoted + " is not a Tibbet preferences file.";
    return {};
}

bool moveBeside(const FolderItem& file, const FolderItem& aside, std::string* error)
{
    if (!aside.isNull())
        return file.renameTo(aside, error);
    if (error)
        *error = std::strerror(EEXIST);
    return false;
}

FolderItem keepBesideAsUnreadable(const FolderItem& file, std::string* error)
{
    const FolderItem aside = unreadableNameBeside(file);
    return moveBeside(file, aside, error) ? aside : FolderItem();
}
