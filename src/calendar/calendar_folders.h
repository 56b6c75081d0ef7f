#pragma once
// Where the program keeps its files: the DataFolder with one UserFolder per calendar, and the
// global preferences files. A calendar name comes from outside (a folder, a month file), so
// only a name that is one path component ever becomes a path.

#include <optional>
#include <string>

#include "framework/folder_item.h"

// Marker user names (the last character is U+2022 BULLET).
inline constexpr const char* kProtectedUser = "Not@$*&\xE2\x80\xA2";
inline constexpr const char* kNoUser = "ot@$*&\xE2\x80\xA2";

// A name that can be a calendar: one path component and not a marker.
bool isCalendarName(const std::string& name);

// DataFolder: Documents/"Tibbet".
FolderItem dataFolder();
// The UserFolder of a calendar, or nothing when the name cannot be a folder of the DataFolder.
std::optional<FolderItem> userFolder(const std::string& user);
// GlobalPrefsFile and LegacyGlobalPrefsFile in the Preferences folder.
FolderItem globalPrefsFile();
FolderItem legacyGlobalPrefsFile();
