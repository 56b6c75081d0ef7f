#pragma once
// The UserPrefsFile: 29 one-byte-length records (26 to 29 optional when read), and the
// older LegacyUserPrefsFile of 11 records.

#include <string>
#include <vector>

namespace UserPrefsFile {

inline constexpr int kRecordCount = 29;

// The 29 records a new calendar starts with.
const std::vector<std::string>& defaultRecords();
// Records joined into file bytes; a record longer than 255 bytes is cut at a UTF-8 boundary.
std::string encode(const std::vector<std::string>& records);
// Every record the bytes hold, in order; a record cut short by the end keeps what is there.
std::vector<std::string> decode(const std::string& bytes);

} // namespace UserPrefsFile
