// Telling a handed-in file's type from its name and content: any bytes give a registered type
// or `text`, decided by the first 64 KB alone.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/file_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"notes", "March 2009.tib", "Anna Prefs.prf", "Tibbet Prefs", "x.PREF"}) {
        const FileTypeId type = fileTypeOfContent(name, bytes);
        if (type == FileTypes::picture || type == FileTypes::missing)
            std::abort();
        if (fileTypeOfContent(name, bytes.substr(0, kSniffBytes)) != type)
            std::abort();
    }
    return 0;
}
