// UserPrefsFile reader: any bytes give records that are written and read back unchanged, and
// read as either form of the file they give preferences without a fault.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/user_prefs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> records = UserPrefsFile::decode(bytes);
    for (const std::string& r : records) {
        if (r.size() > 255)
            std::abort();
    }
    if (UserPrefsFile::decode(UserPrefsFile::encode(records)) != records)
        std::abort();
    const auto fonts = [] { return std::vector<std::string>{"Chicago", "Geneva"}; };
    for (const auto form : {UserPrefsFile::Form::Legacy, UserPrefsFile::Form::Current})
        UserPrefsFile::read(form, bytes, DisplayPrefs(), fonts);
    return 0;
}
