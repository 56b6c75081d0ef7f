/*
 * Turns colours into their stored text and back. Reading is lenient: hexPair and component bring
 * damaged or missing parts into 0 to 255, so every conversion yields a usable colour. The user
 * colour functions wrap the dash-separated form, joining it to a name with Chr(1).
 */
#include "calendar/color_helpers.h"

#include <algorithm>

#include "framework/text.h"

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads two digits from index at, so "8A" gives 8 * 16 + 10 = 138. A text that ends before the
// pair is complete gives 0.
int hexPair(const std::string& hex, std::size_t at)
{
    if (hex.size() < at + 2)
        return 0;
    const int hi = hexDigit(hex[at]);
    const int lo = hexDigit(hex[at + 1]);
    return hi < 0 || lo < 0 ? 0 : hi * 16 + lo;
}

int component(const std::string& s) { return std::clamp(text::valInt(s), 0, 255); }

} // namespace

std::string convertColorToHex(const QColor& colour)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (int c : {colour.red(), colour.green(), colour.blue()}) {
        out += digits[(c >> 4) & 15];
        out += digits[c & 15];
    }
    return out;
}

QColor convertHexToColor(const std::string& hex)
{
    return QColor(hexPair(hex, 0), hexPair(hex, 2), hexPair(hex, 4));
}

QColor colorFromColorString(const std::string& colorString)
{
    return QColor(component(text::nthField(colorString, "-", 1)), component(text::nthField(colorString, "-", 2)),
                  component(text::nthField(colorString, "-", 3)));
}

std::string colorStringOf(const QColor& colour)
{
    return std::to_string(colour.red()) + "-" + std::to_string(colour.green()) + "-" + std::to_string(colour.blue());
}

QColor convertUserColorStringToColor(const std::string& entry)
{
    return colorFromColorString(text::nthField(entry, std::string(1, text::kChr1), 2));
}

std::string userColorEntry(const std::string& name, const QColor& colour)
{
    constexpr std::size_t kRecordBytes = 255;
    // The tail takes at most 12 bytes (Chr(1) and "255-255-255"), which leaves the name at least
    // 243 and keeps the subtraction below from wrapping around.
    const std::string tail = text::kChr1 + colorStringOf(colour);
    std::string kept;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f)
            kept += c;
    }
    return text::cutUtf8(kept, kRecordBytes - tail.size()) + tail;
}
