// HTMLOptionsFile reader: any text gives one profile per non-empty line, and the profiles
// written out read back as as many profiles.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "html/html_export_opts.h"
#include "silent_services.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installSilentServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    HTMLOptionsDictionary dict;
    parseHTMLOptions(text, dict);
    HTMLOptionsDictionary again;
    parseHTMLOptions(htmlOptionsFileText(dict), again);
    if (again.count() != dict.count())
        std::abort();
    return 0;
}
