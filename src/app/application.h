#pragma once
// The entry point's work: the Qt application, the hand-over of documents to a running
// instance, the start-up sequence and the quit path.

#include <string>
#include <vector>

int runTibbet(int argc, char** argv);

// Quits the application: App.Event_Close runs first (it may wait for "Save Now?"). An open
// profile editor is closed first, which saves the profiles; when they cannot be saved the user
// is told and nothing quits.
void quitApplication();

// What the running Tibbet does with a later launch's hand-over: opens its documents, or brings
// the calendar window forward when there are none.
void receiveHandOver(const std::vector<std::string>& paths);

// The paths a launch hands over: every argument that names a file.
std::vector<std::string> documentArguments(int argc, char** argv);
