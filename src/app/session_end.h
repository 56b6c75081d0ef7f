#pragma once
// The desktop session ending and the process being asked to stop: what Quit would save is
// saved, the shown month and what the windows that save as they close hold.

#include <functional>

class App;

// When the event loop quits without it, `terminate` (the quit path, quitApplication()) runs; on
// SIGTERM, SIGHUP or SIGINT `onSignal` runs on the event loop, also under a modal dialog's
// loop (by default `terminate`; a test gives its own); at the session manager's commit request
// saveForSessionEnd(app) runs.
void installSessionEndHandling(App& app, std::function<void()> terminate, std::function<void()> onSignal = {});
// Until an event loop first runs (the start-up before it waits for another Tibbet's lock, say),
// a termination signal ends the process at once, as it would without handling: no loop would
// see it, and nothing is shown or unsaved yet.
void endAtOnceUntilTheEventLoopRuns();
// Puts the default signal actions back and drops the handling (tests).
void removeSessionEndHandling();
// What the commit request does: closes the windows that save as they close, as Quit does
// (Translations, the HTML profile editor, and Preferences whose OK waits for a picture: OK's
// other edits are saved, with the picture if it has been read by then), then saves the shown
// month and the calendar's preferences as closing the calendar window would, when it is
// visible. The calendar window stays: the session may yet be cancelled. The protected state's
// month is not saved: it lives in its temporary folder until the quit asks what to do with it.
void saveForSessionEnd(App& app);

// What a termination signal does: ends the process within moments whatever dialog is open,
// dropping its answer as at logout. The windows that save as they close are closed as the
// commit request closes them; a calendar's shown month and preferences are saved; in the
// protected state the month is not written and the temporary folder goes, as "Discard
// Changes" does.
// `release` lets go of what the process holds (its DataFolder lock) just before it ends.
[[noreturn]] void endForSignal(App& app, const std::function<void()>& release);
// Ends the process with `status` once every save is done, without the teardown that would wait
// for work left running (a picture being decoded): `release` lets go of what the process holds.
[[noreturn]] void endAfterSaves(const std::function<void()>& release, int status);
