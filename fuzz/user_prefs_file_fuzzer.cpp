// UserPrefsFile reader: any bytes give records that are written and read back unchanged.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/user_prefs_file.h"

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
    return 0;
}
