#pragma once
// A test that needs the program's own run (its event loop, its quit, how its process ends)
// starts this test binary again as the program, with a script of its own that acts from inside
// the program's event loop as a user would. The script is registered under a name, and the
// environment of the started process names the one to run.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QProcessEnvironment>

class QProcess;

// Registers `script`; it runs from the program's event loop as soon as the loop runs. Returns
// true, to register from a namespace-scope constant.
bool registerProgramScript(const std::string& name, std::function<void()> script);

// The environment for starting this binary as the program running the script `name`.
QProcessEnvironment programScriptEnvironment(const std::string& name);

// A script's steps: each runs once its condition holds, from a timer of its own, after the one
// before it has ended. Meanwhile every message box that comes up is read (printed as a line
// "message: TEXT") and answered with OK, during a step too.
struct ScriptStep {
    std::function<bool()> ready;
    std::function<void()> act;
};
void runScriptSteps(std::vector<ScriptStep> steps);
// Prints `line` on the program's standard output at once, for the test to read.
void sayToTheTest(const std::string& line);

// From the test: this binary started as the program with a script, waited for until the run
// ends by itself.
class ScriptedProgram {
public:
    ScriptedProgram();
    ~ScriptedProgram(); // ends a run still going
    ScriptedProgram(const ScriptedProgram&) = delete;
    ScriptedProgram& operator=(const ScriptedProgram&) = delete;

    // Runs the script `name` with the environment `variables` added: the lines the run printed,
    // empty ones left out.
    // A run that does not end by itself (kHangGuard), or ends other than with 0, fails the test.
    std::vector<std::string> runToEnd(const std::string& name, const std::map<std::string, std::string>& variables = {});
    // Ends a run still going (before the test's home goes).
    void end();

private:
    std::unique_ptr<QProcess> process_;
};

// For main(): when the environment names a script, runs the program with it and gives its exit
// code; otherwise nothing happens and the result is empty.
std::optional<int> runProgramScriptIfAsked(int argc, char** argv);
