#pragma once
// A file that is there but cannot be taken (a month file that cannot be read, a preferences file
// too large, unreadable or not a preferences file) is kept beside under its name with
// ".unreadable" added before anything is written in its place.

#include <functional>
#include <string>

#include "framework/folder_item.h"

// The first of `name(1)`, `name(2)` ... that names nothing yet in the file's folder; a null
// item when the first 99 all do.
FolderItem freeNameBeside(const FolderItem& file, const std::function<std::string(int)>& name);

// Where `file` is kept when it cannot be read: its name with ".unreadable" added (".unreadable
// 2" and on when that is taken), its own name cut so the whole fits; null as above.
FolderItem unreadableNameBeside(const FolderItem& file);

// Why `file` cannot be read as a settings file: it is larger than the kMaxSettingsFileBytes a
// preferences file may hold, or the system's reason. Empty when it can be read, and when nothing
// is there (a link that leads nowhere included: a write goes through it as to a missing file).
std::string settingsFileReadProblem(const FolderItem& file);

// Why the preferences file `file` is not taken, as a sentence that names it: it cannot be read
// whole, or `isPreferences` finds it is no preferences file. Empty when it is taken, and when
// nothing is there.
std::string preferencesFileProblem(const FolderItem& file, const std::function<bool(const FolderItem&)>& isPreferences);

// Moves `file` to its unreadableNameBeside; the item it became, or a null item when it could
// not be moved (`error` then gives the system's reason).
FolderItem keepBesideAsUnreadable(const FolderItem& file, std::string* error = nullptr);

// Moves `file` to `aside`, a name freeNameBeside gave; false when it could not be moved, with the
// system's reason in `error` (for a null `aside`, that every name was taken: "File exists").
[[nodiscard]] bool moveBeside(const FolderItem& file, const FolderItem& aside, std::string* error = nullptr);
