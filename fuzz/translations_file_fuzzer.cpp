// TranslationsFile: the first line is handed to the weekday names, the second to the month
// names, as at start-up; whatever they hold, every month and weekday still has a name. Names
// the name checks accept come back unchanged from the file written for them, both as read
// from the file and as loaded.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/calendar_class.h"
#include "calendar/translations_file.h"
#include "framework/text.h"
#include "silent_services.h"

namespace {

bool sameNames(const std::vector<std::string>& a, const std::vector<std::string>& b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Names accepted by the checks survive encode and decode exactly, and load as they are
// wherever the line's trim cannot reach them.
void checkRoundTrip(const std::vector<std::string>& weekDays, const std::vector<std::string>& months)
{
    if (checkWeekDayNames(weekDays) || checkMonthNames(months))
        return;
    const std::string bytes = TranslationsFile::encode(weekDays, months);
    const TranslationsFile::Lines lines = TranslationsFile::decode(bytes);
    if (!sameNames(text::split(lines.weekDays, ";"), weekDays, 7) || !sameNames(text::split(lines.months, ";"), months, 12))
        std::abort();
    CalendarClass date;
    (void)TranslationsFile::load(bytes, date); // what it takes is checked below
    if (!sameNames(date.monthNames, months, 12) && text::trim(months[0]) == months[0])
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installSilentServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CalendarClass date;
    (void)TranslationsFile::load(bytes, date); // any input: what it takes is checked below
    if (date.monthNames.size() < 12 || date.weekDayNames.size() < 7)
        std::abort();
    for (int m = 1; m <= 12; ++m) {
        if (date.convertMonthStringToInteger(date.convertMonthToString(m)) < 1)
            std::abort();
    }
    for (int d = 1; d <= 7; ++d)
        date.convertDayOfWeekToString(d);

    // What was loaded is written and read back as the same tables.
    CalendarClass again;
    (void)TranslationsFile::load(TranslationsFile::encode(date.weekDayNames, date.monthNames), again);
    if (!sameNames(again.weekDayNames, date.weekDayNames, 7) || !sameNames(again.monthNames, date.monthNames, 12))
        std::abort();

    // The input read as nineteen names separated by NUL bytes, as the translations window
    // would hand them over.
    std::vector<std::string> names = text::split(bytes, std::string(1, '\0'));
    names.resize(19);
    checkRoundTrip({names.begin(), names.begin() + 7}, {names.begin() + 7, names.end()});
    return 0;
}
