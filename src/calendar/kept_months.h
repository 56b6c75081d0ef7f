#pragma once
// Which months a calendar's folder keeps under a month name. A month is looked up by its name
// ("<name> <year>.tib", else the legacy "<name> <year>"), while each file's header says which
// month it holds: a name under which another month's files lie would show that month's entries.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/folder_item.h"

// For each of `names`, the months (1..12) held by the files the folder keeps under it, in the
// folder's order; a file that holds no month is passed over.
std::map<std::string, std::vector<int>> monthsKeptUnder(const FolderItem& folder, const std::set<std::string>& names);
