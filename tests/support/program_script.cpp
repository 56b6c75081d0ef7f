/*
 * Lets one binary be both the test and the program under test. In the test, ScriptedProgram starts
 * the binary again with a script's name in the environment and collects its output and exit code.
 * In the started process, runProgramScriptIfAsked looks the name up, stores the script and
 * arranges for it to be queued before it hands over to runTibbet. The script can then act through
 * runScriptSteps and report back through sayToTheTest.
 */
#include "support/program_script.h"

#include <cstdlib>
#include <map>
#include <optional>

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/application.h"
#include "support/hang_guard.h"

namespace {

constexpr char kScriptVariable[] = "TIBBET_TEST_PROGRAM_SCRIPT";

std::map<std::string, std::function<void()>>& scripts()
{
    // A local static exists from its first use, so registrations made from namespace-scope
    // constants elsewhere find the map whatever order those are initialised in.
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
    // Takes the place of an inherited ASAN_OPTIONS. A leak report at exit would end the process
    // with a code other than 0, which runToEnd counts as a failure.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

void sayToTheTest(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void runScriptSteps(std::vector<ScriptStep> steps)
{
    struct Run {
        std::vector<ScriptStep> steps;
        std::size_t next = 0;
        bool acting = false;
    };
    auto run = std::make_shared<Run>(Run{std::move(steps)});
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [run] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            sayToTheTest("message: " + box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
            return;
        }
        // While a step acts, the timer can still fire inside an event loop which that step opened,
        // such as a modal dialog's; acting keeps the next step from starting there.
        if (run->acting || run->next == run->steps.size() || !run->steps[run->next].ready())
            return;
        run->acting = true;
        // Called from the timeout itself, a step that opens a modal box would hold this timer up
        // until it returned, and the box would get no answer.
        QTimer::singleShot(0, [run] {
            run->steps[run->next].act();
            ++run->next;
            run->acting = false;
        });
    });
    poll->start(20);
}

// Defined here, where QProcess is complete, as the unique_ptr member needs it; the header only
// declares the class.
ScriptedProgram::ScriptedProgram() = default;

ScriptedProgram::~ScriptedProgram() { end(); }

std::vector<std::string> ScriptedProgram::runToEnd(const std::string& name,
                                                   const std::map<std::string, std::string>& variables)
{
    end();
    QProcessEnvironment env = programScriptEnvironment(name);
    for (const auto& [variable, value] : variables)
        env.insert(QString::fromStdString(variable), QString::fromStdString(value));
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(env);
    process_->start(QCoreApplication::applicationFilePath(), {});
    EXPECT_TRUE(process_->waitForStarted(kHangGuardMs)) << "waited for the program to start";
    const bool ended = process_->waitForFinished(kHangGuardMs);
    const QByteArray out = process_->readAllStandardOutput();
    EXPECT_TRUE(ended) << "waited for the run to end; it said:\n" << out.toStdString();
    EXPECT_EQ(process_->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_->exitCode(), 0) << process_->readAllStandardError().toStdString();
    std::vector<std::string> lines;
    // Output "a\nb\n" splits into "a", "b" and an empty piece after the last newline, hence the
    // check.
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

void ScriptedProgram::end()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(kHangGuardMs);
    }
    process_.reset();
}

std::optional<int> runProgramScriptIfAsked(int, char** argv)
{
    const char* name = std::getenv(kScriptVariable);
    if (!name)
        return std::nullopt;
    const auto script = scripts().find(name);
    // A code other than 0, so a name that was not registered fails the exit code check in
    // runToEnd.
    if (script == scripts().end())
        return 2;
    chosenScript() = script->second;
    qAddPreRoutine(&queueChosenScript);
    // Only the program's name: the test's own arguments mean nothing to it.
    return runTibbet(1, argv);
}
