// LegacyMonthFile reader: any bytes give steps that stay inside the grid and hold no record
// separator.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calendar/legacy_month_file.h"
#include "calendar/mac_roman.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Decoding has no precondition on the bytes, not even on an empty input, so a crash inside it
    // is a finding too.
    const LegacyMonthFile::Month m = LegacyMonthFile::decode(bytes);
    // A failed decode must come back with no steps, so a caller never acts on half a month.
    if (m.status != LegacyMonthFile::Month::Status::Ok && !m.steps.empty())
        std::abort();
    for (const LegacyMonthFile::Step& s : m.steps) {
        const bool user = s.kind == LegacyMonthFile::Step::Kind::User;
        // Cells count from 1, so 0 and 43 both abort. A User step skips only that test; its text
        // is still checked.
        if ((!user && (s.cell < 1 || s.cell > 42)) || s.text.find('\x01') != std::string::npos ||
            s.text.find('\0') != std::string::npos || !macroman::isValidUtf8(s.text))
            std::abort();
    }
    return 0;
}
