#include "support/program_script.h"

#include <cstdlib>
#include <map>
#include <optional>

#include <QCoreApplication>
#include <QTimer>

#include "app/application.h"

namespace {

constexpr char kScriptVariable[] = "TIBBET_TEST_PROGRAM_SCRIPT";

std::map<std::string, std::function<void()>>& scripts()
{
    static std::map<std::string, std::function<void()>> registered;
    return registered;
}

std::function<void()>& chosenScript()
{
    static std::function<void()> script;
    return script;
}

// Runs in the program's QApplication constructor: the script waits for the event loop.
void queueChosenScript() { QTimer::singleShot(0, [] { chosenScript()(); }); }

} // namespace

bool registerProgramScript(const std::string& name, std::function<void()> script)
{
    scripts()[name] = std::move(script);
    return true;
}

QProcessEnvironment programScriptEnvironment(const std::string& name)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kScriptVariable), QString::fromStdString(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

std::optional<int> runProgramScriptIfAsked(int, char** argv)
{
    const char* name = std::getenv(kScriptVariable);
    if (!name)
        return std::nullopt;
    const auto script = scripts().find(name);
    if (script == scripts().end())
        return 2;
    chosenScript() = script->second;
    qAddPreRoutine(&queueChosenScript);
    // Only the program's name: the test's own arguments mean nothing to it.
    return runTibbet(1, argv);
}
