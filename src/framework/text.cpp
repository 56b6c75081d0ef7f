/*
 * Cuts, searches, trims and converts byte strings without changing their input; the results are
 * new strings, numbers or flags. Separators are matched byte for byte and may be longer than one
 * character. Numbers go through val, which reads a leading decimal, and toInt32, which brings it
 * into the 32-bit range; neither reports an error.
 */
#include "framework/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace text {

std::vector<std::string> split(std::string_view s, std::string_view sep)
{
    std::vector<std::string> out;
    // find would match an empty separator at every position without moving start, so the whole
    // text is returned as one field.
    if (sep.empty()) {
        out.emplace_back(s);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is a field even when empty: "a,,b," gives "a", "",
            // "b" and "".
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + sep.size();
    }
}

std::string nthField(std::string_view s, std::string_view sep, int n)
{
    if (n < 1 || sep.empty())
        return {};
    std::size_t start = 0;
    // Skips n - 1 separators without building the earlier fields. For field 2 of "a,b,c", start
    // moves to 2, the next separator is at 3, and "b" is returned.
    for (int i = 1; i < n; ++i) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos)
            return {};
        start = at + sep.size();
    }
    const std::size_t end = s.find(sep, start);
    return std::string(s.substr(start, end == std::string_view::npos ? s.npos : end - start));
}

int countFields(std::string_view s, std::string_view sep)
{
    return static_cast<int>(split(s, sep).size());
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to)
{
    if (from.empty())
        return std::string(s);
    std::string out;
    std::size_t start = 0;
    // The search goes on in s after each match, not in the output, so a replacement that contains
    // `from` is not replaced again and the loop ends.
    for (std::size_t at; (at = s.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        out.append(s.substr(start, at - start));
        out.append(to);
    }
    out.append(s.substr(start));
    return out;
}

std::string trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

double val(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    std::size_t j = i;
    if (j < s.size() && (s[j] == '-' || s[j] == '+'))
        ++j;
    const std::size_t digitsStart = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9')
        ++j;
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
    }
    // No digit was found, only an optional sign and perhaps a point, as in "-" or "+.".
    if (j == digitsStart || (j == digitsStart + 1 && s[digitsStart] == '.'))
        return 0;
    // Only the scanned part reaches strtod, so "-3.5pt" gives -3.5, and "1e5" gives 1 because
    // exponents are not scanned.
    const std::string number(s.substr(i, j - i));
    return std::strtod(number.c_str(), nullptr);
}

std::int32_t toInt32(double v)
{
    // NaN and values out of range are dealt with before the cast, which is undefined for them.
    // Other values lose their fraction: -2.9 gives -2.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::string cutUtf8(std::string_view s, std::size_t max)
{
    if (s.size() <= max)
        return std::string(s);
    std::size_t end = max;
    // Steps back while the first byte left out is a continuation byte (10xxxxxx). The bytes 61 C2
    // AE cut to 2 would split the second character, so end drops to 1 and "a" remains.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return std::string(s.substr(0, end));
}

bool isDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool hasControlByte(std::string_view s)
{
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // count as below 0x20.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace text
