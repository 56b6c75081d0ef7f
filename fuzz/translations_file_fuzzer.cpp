// TranslationsFile: the first line is handed to the weekday names, the second to the month
// names, as at start-up; whatever they hold, every month and weekday still has a name.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/calendar_class.h"
#include "framework/text.h"
#include "silent_services.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installSilentServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CalendarClass date;
    const std::string CR(1, text::kCR);
    date.loadExtWeekNames(text::nthField(bytes, CR, 1));
    date.loadExtMonths(text::nthField(bytes, CR, 2));
    if (date.monthNames.size() < 12 || date.weekDayNames.size() < 7)
        std::abort();
    for (int m = 1; m <= 12; ++m) {
        if (date.convertMonthStringToInteger(date.convertMonthToString(m)) < 1)
            std::abort();
    }
    for (int d = 1; d <= 7; ++d)
        date.convertDayOfWeekToString(d);
    return 0;
}
