// HTMLOptionsFile reader and writer. The bytes are read as a file, and also taken apart into
// profiles whose text fields hold any bytes, with CR, LF, CR LF, Chr(5) and byte-order marks
// likely. Whatever the profiles, the file written for them reads back as as many profiles and
// is written again byte for byte, and so does that file with its CR LF line ends made CR alone.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "calendar/html_export_opts.h"
#include "silent_services.h"

namespace {

// Reads the text and writes it again: as many profiles as the dictionary and the same bytes.
void checkReadsBackAs(const std::string& text, const HTMLOptionsDictionary& dict, const std::string& written)
{
    HTMLOptionsDictionary again;
    parseHTMLOptions(text, again);
    if (again.count() != dict.count() || htmlOptionsFileText(again) != written)
        std::abort();
}

// Every CR LF made a CR alone, as an old editor saves the file.
std::string withCROnly(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

// Writes the profiles, reads the file and writes again: the same count and the same bytes. The
// same file with CR-only line ends reads the same, unless a text field holds an LF, which such
// a file cannot have, or a profile's name begins with a CR, which it cannot tell from a blank line.
void checkRoundTrip(const HTMLOptionsDictionary& dict)
{
    const std::string written = htmlOptionsFileText(dict);
    checkReadsBackAs(written, dict, written);
    const std::string crOnly = withCROnly(written);
    if (crOnly.find('\n') == std::string::npos && !written.starts_with('\r') &&
        written.find("\r\n\r") == std::string::npos)
        checkReadsBackAs(crOnly, dict, written);
}

std::string textField(FuzzedDataProvider& in)
{
    static const char* const kAwkward[] = {"\r", "\n", "\r\n", "\x05", "\xEF\xBB\xBF", "\r\x05\n"};
    constexpr unsigned kTokens = sizeof kAwkward / sizeof kAwkward[0];
    std::string out;
    for (std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 24); n > 0 && in.remaining_bytes() > 0; --n) {
        const auto byte = in.ConsumeIntegral<std::uint8_t>();
        if (byte < kTokens)
            out += kAwkward[byte];
        else
            out += static_cast<char>(byte);
    }
    return out;
}

QColor colour(FuzzedDataProvider& in)
{
    const auto rgb = in.ConsumeIntegral<std::uint32_t>();
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installSilentServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HTMLOptionsDictionary parsed;
    parseHTMLOptions(std::string(reinterpret_cast<const char*>(data), size), parsed);
    checkRoundTrip(parsed);

    FuzzedDataProvider in(data, size);
    HTMLOptionsDictionary built;
    for (int key = 2, n = in.ConsumeIntegralInRange(0, 4); n > 0; --n, ++key) {
        auto o = std::make_shared<HTMLExportOpts>();
        o->name = textField(in);
        o->pageTitle = textField(in);
        o->headTag = textField(in);
        o->calendarLineWidth = textField(in);
        o->pageColor = colour(in);
        o->calendarTitleColor = colour(in);
        o->calendarBackgroundColor = colour(in);
        o->calendarLineColor = colour(in);
        o->calendarFontColor = colour(in);
        o->flag1Color = colour(in);
        o->flag2Color = colour(in);
        o->flag3Color = colour(in);
        o->flag4Color = colour(in);
        o->calendarWeekDayHeaderColor = colour(in);
        o->dayHighlightColor = colour(in);
        o->dayHighlight = in.ConsumeBool();
        built.setValue(std::to_string(key), std::move(o));
    }
    checkRoundTrip(built);
    return 0;
}
