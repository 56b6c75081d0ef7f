// The stored page setup string: any text is taken or refused without harm; a taken one gives a
// string that reads back to itself and never holds the GlobalPrefsFile separator.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/printer_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    PrinterSetup setup;
    if (!setup.setSetupString(text))
        return 0;
    const std::string stored = setup.SetupString();
    if (stored.find("#&%") != std::string::npos)
        std::abort();
    PrinterSetup again;
    if (!again.setSetupString(stored) || again.SetupString() != stored)
        std::abort();
    return 0;
}
