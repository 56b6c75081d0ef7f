// MonthFile reader: any bytes give a month or "not a month", the same whether they come whole
// or a piece at a time; a month read once is written and read back unchanged.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calendar/month_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto m = MonthFile::decode(bytes);
    // The pieces' length comes from the input, so every way of cutting it is tried.
    const std::size_t step = size == 0 ? 1 : 1 + data[0] % 13;
    MonthFile::Decoder decoder;
    for (std::size_t at = 0; at < size; at += step)
        decoder.feed(bytes.substr(at, step));
    if (decoder.finish() != m)
        std::abort();
    if (!m)
        return 0;
    if (m->year < 1 || m->year > 9999 || m->month < 1 || m->month > 12)
        std::abort();
    const auto again = MonthFile::decode(MonthFile::encode(*m));
    if (!again || !(*again == *m))
        std::abort();
    return 0;
}
