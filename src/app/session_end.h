#pragma once
// The desktop session ending and the process being asked to stop: the shown month is saved
// as on quit.

#include <functional>

// On SIGTERM or SIGHUP, and when the event loop quits without it, `terminate` (the quit path,
// quitApplication(); a test gives its own) runs on the event loop; at the session manager's
// commit request the shown month and the calendar's preferences are saved.
void installSessionEndHandling(std::function<void()> terminate);
// Puts the default signal actions back and drops the handling (tests).
void removeSessionEndHandling();
// What the commit request does: saves the visible calendar window's month and preferences,
// as closing it would; nothing for the protected state, whose month lives in its temporary
// folder until the quit asks what to do with it.
void saveForSessionEnd();
