#pragma once
// A preferences file that is there but cannot be taken (too large, unreadable, not a preferences
// file) is kept beside under its name with ".unreadable" added before anything is written in
// its place, as a month file that could not be read is.

#include <functional>
#include <string>

#include "framework/folder_item.h"

// Why `file` cannot be read as a settings file: it is larger than the kMaxSettingsFileBytes a
// preferences file may hold, or the system's reason. Empty when it can be read, and when nothing
// is there (a link that leads nowhere included: a write goes through it as to a missing file).
std::string settingsFileReadProblem(const FolderItem& file);

// Why the preferences file `file` is not taken, as a sentence that names it: it cannot be read
// whole, or `isPreferences` finds it is no preferences file. Empty when it is taken, and when
// nothing is there.
std::string preferencesFileProblem(const FolderItem& file, const std::function<bool(const FolderItem&)>& isPreferences);

// Moves `file` to its own name with ".unreadable" added, in its folder (".unreadable 2" and on
// when that name is taken); the item it became, or a null item when it could not be moved.
FolderItem keepBesideAsUnreadable(const FolderItem& file);
