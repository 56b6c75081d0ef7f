// GlobalPrefsFile fields, with the current and the legacy separator.

#include <cstdint>
#include <string_view>

#include "app/global_prefs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GlobalPrefsFile::parse(bytes);
    GlobalPrefsFile::parse(bytes, GlobalPrefsFile::kLegacySeparator);
    return 0;
}
