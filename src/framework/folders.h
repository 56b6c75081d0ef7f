#pragma once
// The system folders the program knows: Documents, the Preferences folder and the folder
// that holds the application. Each is the path's bytes as the system names it, so a name that
// is not UTF-8 is kept.

#include "framework/folder_item.h"

namespace folders {

// The Documents folder: XDG_DOCUMENTS_DIR in user-dirs.dirs where that names one, else ~/Documents.
FolderItem documents();
// The Preferences folder: $XDG_CONFIG_HOME where that is an absolute path, else ~/.config.
FolderItem preferences();
// Makes the Preferences folder where it is missing, as the XDG base directory rules ask of a
// program that writes there: each missing folder of its path with mode 0700. False when it is
// still missing afterwards.
bool makePreferencesFolder();
// Whether Qt's text for these bytes names the same file: false for a name that is not UTF-8.
bool qtCanName(const std::string& path);
// Before the QApplication: Qt names folders by text, made from the environment's bytes, and
// makes some it names. A TMPDIR that is not a folder Qt can name and write in is dropped for
// the system's default, and an XDG_RUNTIME_DIR whose name is not UTF-8 is passed over, so that
// Qt makes nothing at the root or under a U+FFFD twin of a name. Qt's own settings (the file
// dialogs' history) go to the Preferences folder itself, or nowhere when Qt cannot reach it.
void keepQtToFoldersItCanName();
// The folder of the executable; an installed copy uses its share/tibbet folder.
FolderItem application();
// Tests point the application folder at a fixture.
void setApplicationFolder(const std::filesystem::path& p);

} // namespace folders
