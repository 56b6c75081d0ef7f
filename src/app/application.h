#pragma once
// The entry point's work: the Qt application, the hand-over of documents to a running
// instance, the start-up sequence and the quit path.

#include <cstddef>
#include <string>
#include <vector>

int runTibbet(int argc, char** argv);

// Quits the application: App.Event_Close runs first (it may wait for "Save Now?"). An open
// profile editor and Translations are closed first, which save the profiles, and the shown month
// and the names. What cannot be saved is told once and nothing quits: the window that could not
// save stays open with what it holds, the shown month with its changes. Preferences waiting for
// a picture are waited for, and the quit goes on once they have closed, unless their OK could
// not save the shown month. A quit that stops, or that a window calls off by refusing to close,
// leaves the next one to run in full.
void quitApplication();

// What the running Tibbet does with a later launch's hand-over: opens its documents, or brings
// the calendar window forward when there are none. While a modal window is up, the hand-over is
// held and taken once none is, in the order hand-overs came.
void receiveHandOver(const std::vector<std::string>& paths);
// How many hand-overs are held.
std::size_t heldHandOvers();

// Opens the documents given at launch, after App.Event_Open; the first presses the calendar
// chooser's OK.
void openLaunchDocuments(const std::vector<std::string>& paths);

// The paths a launch hands over: every argument, made absolute. One that leads to no file, or to
// a folder, a FIFO or a device, is opened all the same, so the user hears why it cannot be.
std::vector<std::string> documentArguments(int argc, char** argv);
