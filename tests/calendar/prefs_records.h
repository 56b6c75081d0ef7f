#pragma once
// A calendar's preferences file as records, for the tests that write one and read it back.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "calendar/user_prefs_file.h"

// The default records with some replaced (1-based record numbers).
inline std::vector<std::string> defaultsWith(std::initializer_list<std::pair<int, std::string>> changes)
{
    std::vector<std::string> r = UserPrefsFile::defaultRecords();
    for (const auto& [n, text] : changes)
        r[static_cast<std::size_t>(n - 1)] = text;
    return r;
}
