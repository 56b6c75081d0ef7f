#include "calendar/calendar_folders.h"

#include "framework/folders.h"

bool isCalendarName(const std::string& name)
{
    return isSinglePathComponent(name) && name != kProtectedUser && name != kNoUser;
}

FolderItem dataFolder() { return folders::documents().child("Tibbet"); }

std::optional<FolderItem> userFolder(const std::string& user)
{
    if (!isSinglePathComponent(user))
        return std::nullopt;
    return dataFolder().child(user);
}

FolderItem globalPrefsFile() { return folders::preferences().child("Tibbet Prefs.pref"); }
FolderItem legacyGlobalPrefsFile() { return folders::preferences().child("Tibbet Prefs"); }
