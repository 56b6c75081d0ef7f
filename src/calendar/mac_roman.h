#pragma once
// Text of the older month files: UTF-8 when the bytes are valid UTF-8, otherwise the Mac Roman
// encoding that those files were written in.

#include <string>
#include <string_view>

namespace macroman {

// Whether s is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view s);
// Every byte of s read as Mac Roman (bytes below 0x80 are ASCII), written as UTF-8.
std::string toUtf8(std::string_view s);
// s itself when it is valid UTF-8, else s read as Mac Roman.
std::string legacyTextToUtf8(std::string_view s);

} // namespace macroman
