/*
 * Keeps the process's one services object in a static slot, filled with QtServices on first use
 * unless installServices has put something there.
 */
#include "framework/system_services.h"

#include "framework/qt_services.h"

namespace {
std::unique_ptr<SystemServices>& slot()
{
    static std::unique_ptr<SystemServices> current;
    return current;
}
}

SystemServices& services()
{
    auto& s = slot();
    if (!s)
        s = std::make_unique<QtServices>();
    return *s;
}

std::unique_ptr<SystemServices> installServices(std::unique_ptr<SystemServices> s)
{
    // Installing null empties the slot, and the next services() call then makes a new QtServices.
    auto previous = std::move(slot());
    slot() = std::move(s);
    return previous;
}
