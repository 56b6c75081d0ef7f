#pragma once
// String helpers over UTF-8 byte strings, with the field semantics the file formats rely on.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

inline constexpr char kChr1 = '\x01';
inline constexpr char kChr5 = '\x05';
inline constexpr char kCR = '\r';
inline constexpr std::string_view kChr174 = "\xC2\xAE"; // "®" as UTF-8

// All fields of s separated by sep; an empty s gives one empty field.
std::vector<std::string> split(std::string_view s, std::string_view sep);
// Field n (from 1) of s separated by sep, or the empty text past the last field.
std::string nthField(std::string_view s, std::string_view sep, int n);
int countFields(std::string_view s, std::string_view sep);
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);
// Leading and trailing blanks, tabs and line ends removed.
std::string trim(std::string_view s);
// The decimal value at the start of s (after leading blanks); 0 when there is none.
double val(std::string_view s);
// val() turned into a 32-bit integer, saturating instead of overflowing.
std::int32_t toInt32(double v);
inline std::int32_t valInt(std::string_view s) { return toInt32(val(s)); }
// Cuts s to at most max bytes without splitting a UTF-8 character.
std::string cutUtf8(std::string_view s, std::size_t max);
bool isDigits(std::string_view s);
// Whether s holds a control byte: C0 (below 0x20) or DEL.
bool hasControlByte(std::string_view s);

} // namespace text
