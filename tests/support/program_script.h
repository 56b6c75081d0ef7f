#pragma once
// A test that needs the program's own run (its event loop, its quit, how its process ends)
// starts this test binary again as the program, with a script of its own that acts from inside
// the program's event loop as a user would. The script is registered under a name, and the
// environment of the started process names the one to run.

#include <functional>
#include <optional>
#include <string>

#include <QProcessEnvironment>

// Registers `script`; it runs from the program's event loop as soon as the loop runs. Returns
// true, to register from a namespace-scope constant.
bool registerProgramScript(const std::string& name, std::function<void()> script);

// The environment for starting this binary as the program running the script `name`.
QProcessEnvironment programScriptEnvironment(const std::string& name);

// For main(): when the environment names a script, runs the program with it and gives its exit
// code; otherwise nothing happens and the result is empty.
std::optional<int> runProgramScriptIfAsked(int argc, char** argv);
