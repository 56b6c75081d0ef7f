#pragma once
// The GlobalPrefsFile "Tibbet Prefs.pref": the page setup text, then "#&%", then optionally
// "1", "#&%" and the default calendar's name. The LegacyGlobalPrefsFile holds the same three
// fields separated by Chr(0).

#include <string>
#include <string_view>

namespace GlobalPrefsFile {

inline constexpr std::string_view kSeparator = "#&%";
inline constexpr std::string_view kLegacySeparator{"\0", 1};

struct Fields {
    std::string pageSetup;        // field 1
    bool openDefaultUser = false; // field 2 is exactly "1"
    std::string defaultUser;      // field 3, as stored (the caller decides whether it is a calendar)
};

// Fields by position; a field past the last separator is empty.
Fields parse(std::string_view bytes, std::string_view separator = kSeparator);

} // namespace GlobalPrefsFile
