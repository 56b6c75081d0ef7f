#pragma once
// The system folders the program knows: Documents, the Preferences folder and the folder
// that holds the application.

#include "framework/folder_item.h"

namespace folders {

FolderItem documents();
// The Preferences folder: $XDG_CONFIG_HOME where that is an absolute path, else ~/.config.
FolderItem preferences();
// Makes the Preferences folder where it is missing, as the XDG base directory rules ask of a
// program that writes there: each missing folder of its path with mode 0700. False when it is
// still missing afterwards.
bool makePreferencesFolder();
// The folder of the executable; an installed copy uses its share/tibbet folder.
FolderItem application();
// Tests point the application folder at a fixture.
void setApplicationFolder(const std::filesystem::path& p);

} // namespace folders
