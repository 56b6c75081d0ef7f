#pragma once
// The desktop session ending and the process being asked to stop: the shown month is saved
// as on quit.

#include <functional>

// When the event loop quits without it, `terminate` (the quit path, quitApplication()) runs; on
// SIGTERM, SIGHUP or SIGINT `onSignal` runs on the event loop, also under a modal dialog's
// loop (by default `terminate`; a test gives its own); at the session manager's commit request
// the shown month and the calendar's preferences are saved.
void installSessionEndHandling(std::function<void()> terminate, std::function<void()> onSignal = {});
// Until an event loop first runs (the start-up before it waits for another Tibbet's lock, say),
// a termination signal ends the process at once, as it would without handling: no loop would
// see it, and nothing is shown or unsaved yet.
void endAtOnceUntilTheEventLoopRuns();
// Puts the default signal actions back and drops the handling (tests).
void removeSessionEndHandling();
// What the commit request does: saves the visible calendar window's month and preferences,
// as closing it would; nothing for the protected state, whose month lives in its temporary
// folder until the quit asks what to do with it.
void saveForSessionEnd();

// What a termination signal does: ends the process within moments whatever dialog is open,
// dropping its answer as at logout. A calendar's shown month and preferences are saved; in the
// protected state nothing is written and the temporary folder goes, as "Discard Changes" does.
// `release` lets go of what the process holds (its DataFolder lock) just before it ends.
[[noreturn]] void endForSignal(const std::function<void()>& release);
// Ends the process with `status` once every save is done, without the teardown that would wait
// for work left running (a picture being decoded): `release` lets go of what the process holds.
[[noreturn]] void endAfterSaves(const std::function<void()>& release, int status);
