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

// Why a name cannot be a calendar's (its folder, and the files that store the name), as a
// sentence for the user; empty when it can. Add Calendar and every reader of a calendar name
// (the default calendar, a month file's header, the calendar list) keep to these same rules.
// Whether the name is taken is not checked here.
std::string calendarNameProblem(const std::string& name);
// The first of those rules alone, those of the name's form: a name that passes them is one path
// component that names no folder above or beside it, so it may be looked up in the DataFolder.
std::string calendarNameFormProblem(const std::string& name);
// A name that can be a calendar: calendarNameProblem has nothing against it.
bool isCalendarName(const std::string& name);

// DataFolder: Documents/"Tibbet".
FolderItem dataFolder();
// The UserFolder of a calendar, or nothing when the name cannot be a folder of the DataFolder.
std::optional<FolderItem> userFolder(const std::string& user);
// GlobalPrefsFile and LegacyGlobalPrefsFile in the Preferences folder.
FolderItem globalPrefsFile();
FolderItem legacyGlobalPrefsFile();
