#pragma once
// The system folders the program knows: Documents, the Preferences folder and the folder
// that holds the application.

#include "framework/folder_item.h"

namespace folders {

FolderItem documents();
FolderItem preferences();
// The folder of the executable; an installed copy uses its share/tibbet folder.
FolderItem application();
// Tests point the application folder at a fixture.
void setApplicationFolder(const std::filesystem::path& p);

} // namespace folders
