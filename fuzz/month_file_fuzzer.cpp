// MonthFile reader: any bytes give a month or "not a month", the same whether they come whole
// or a piece at a time; a month read once is written and read back unchanged; and a month file
// cut anywhere after its header is told as cut short.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calendar/calendar_class.h"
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

    // Written again, every record is whole: only fewer records than the month has days is short,
    // whatever day count the header stores.
    const std::size_t length = static_cast<std::size_t>(daysInMonthOf(m->year, m->month));
    const std::string written = MonthFile::encode(*m);
    auto again = MonthFile::decode(written);
    if (!again || again->cutShort != (again->days.size() < length))
        std::abort();
    again->cutShort = m->cutShort;
    if (!(*again == *m))
        std::abort();

    // A whole month with every day it has, cut after its header: short.
    const std::size_t headerEnd = written.find('\x01');
    if (!m->cutShort && m->days.size() == length && written.size() > headerEnd + 1) {
        const std::size_t cut = headerEnd + 1 + (size == 0 ? 0 : data[size - 1]) % (written.size() - headerEnd - 1);
        const auto part = MonthFile::decode(std::string_view(written).substr(0, cut));
        if (!part || !part->cutShort)
            std::abort();
    }
    return 0;
}
