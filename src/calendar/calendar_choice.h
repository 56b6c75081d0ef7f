#pragma once
// Which calendar is shown and which of its months, and which calendar start-up opens.

#include <memory>
#include <string>

#include "calendar/calendar_class.h"

struct CalendarChoice {
    std::string user;                    // the current calendar (or a marker name)
    std::unique_ptr<CalendarClass> date; // the shown month and the name tables; made at start
    std::string defaultUser;
    bool openDefaultUser = false;
    // The TranslationsFile was there at start but not taken (unreadable, too large or refused):
    // it is left as it is, since writing the names in effect over it would lose its own.
    bool translationsLeftAlone = false;
};
