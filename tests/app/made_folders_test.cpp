// The program makes folders only where it was told to and where they are of use: none at the
// root for a temporary folder that is not there, none left where no socket fits, and none under
// a U+FFFD twin of a name that is not UTF-8.

#include <chrono>
#include <csignal>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "support/hang_guard.h"
#include "support/program_script.h"
#include "support/temp_home.h"
#include "window/cal_window.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class MadeFolders : public TempHome {};

std::set<std::string> entriesOf(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

bool waitFor(const std::function<bool()>& done)
{
    for (auto end = std::chrono::steady_clock::now() + kHangGuard; std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return done();
}

// With no runtime folder, a TMPDIR that is not there leaves the program the system's temporary
// folder (a tmpfs of the child's own here, so that the shared one is left alone), and nothing is
// made at the root; a TMPDIR too long for a socket gets no folder of the program's.
TEST_F(MadeFolders, AStartWithoutAUsableTemporaryFolderMakesNothingOutsideIt)
{
    struct Row {
        const char* name;
        fs::path tmp;
        bool ownSystemTemporaryFolder; // the child's /tmp is a tmpfs of its own (needs root)
    };
    // 72 bytes, or longer where the home is: no socket's path fits under 67.
    const std::size_t homeLength = home().string().size();
    const fs::path tooLong = home() / std::string(homeLength < 67 ? 71 - homeLength : 4, 't');
    fs::create_directories(tooLong);
    const Row rows[] = {
        {"TMPDIR names a folder that is not there", home() / "missing", true},
        {"TMPDIR too long for a socket", tooLong, false},
    };
    const std::string own = "tibbet-" + std::to_string(::geteuid());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.ownSystemTemporaryFolder && ::geteuid() != 0) {
            std::printf("skipped \"%s\": a tmpfs of the child's own needs root\n", row.name);
            continue;
        }
        fs::remove_all(dataFolderPath());
        const std::set<std::string> rootBefore = entriesOf("/");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", QString::fromStdString(row.tmp.string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        QProcess program;
        program.setProcessEnvironment(env);
        if (row.ownSystemTemporaryFolder) {
            // The test's home, which may be in /tmp, stays in sight: held before the tmpfs hides
            // it, then mounted again at its path there.
            std::vector<std::string> steps;
            for (fs::path step = home(); step != step.root_path(); step = step.parent_path())
                steps.insert(steps.begin(), step.string());
            const std::string homePath = home().string();
            program.setChildProcessModifier([steps, homePath] {
                if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                    ::_exit(97);
                const int held = ::open(homePath.c_str(), O_PATH | O_DIRECTORY);
                if (held < 0 || ::dup2(held, 200) < 0 || ::mount("tibbet-test", "/tmp", "tmpfs", 0, "size=8m,mode=1777") != 0)
                    ::_exit(97);
                for (const std::string& step : steps)
                    ::mkdir(step.c_str(), 0700);
                if (::mount("/proc/self/fd/200", homePath.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
                    ::_exit(98);
                ::close(200);
            });
        }
        program.start(QStringLiteral(TIBBET_BINARY), {});
        ASSERT_TRUE(program.waitForStarted(kHangGuardMs));
        // The first start makes the "Default" calendar once its socket is up.
        EXPECT_TRUE(waitFor([&] { return fs::exists(dataFolderPath() / "Default"); }))
            << "waited for the first start to make its calendar";
        if (row.ownSystemTemporaryFolder) {
            const fs::path childTmp = "/proc/" + std::to_string(program.processId()) + "/root/tmp";
            EXPECT_TRUE(fs::is_directory(childTmp / own)) << "the socket's folder in the system's temporary folder";
        }
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        EXPECT_TRUE(program.waitForFinished(kHangGuardMs)) << "waited for the program to end on SIGTERM";
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

        for (const std::string& name : entriesOf("/")) {
            if (rootBefore.contains(name))
                continue;
            ADD_FAILURE() << "made at the root: /" << name;
            if (name.starts_with("tibbet-") || name.starts_with("runtime-"))
                fs::remove_all(fs::path("/") / name);
        }
        if (fs::exists(row.tmp)) {
            for (const std::string& name : entriesOf(row.tmp))
                EXPECT_FALSE(name.starts_with("tibbet-")) << "left in TMPDIR: " << name;
        }
    }
}

// File > Open, the dialog cancelled, then Ctrl+Q: the file dialog's history is written then.
const bool kOpenCancelQuit = registerProgramScript("File Open, cancel, quit", [] {
    const auto window = [] { return app().existingCalWindow(); };
    const auto dialog = []() -> QFileDialog* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    };
    const auto keyToTheWindow = [window](Qt::Key key) {
        return [window, key] {
            QTimer::singleShot(0, window(), [window, key] { QTest::keyClick(window(), key, Qt::ControlModifier); });
        };
    };
    const auto windowUp = [window, dialog] { return window() && window()->isVisible() && !dialog(); };
    const auto windowActive = [window, windowUp] { return windowUp() && window()->isActiveWindow(); };
    runScriptSteps({
        {windowActive, keyToTheWindow(Qt::Key_O)},
        {[dialog] { return dialog() != nullptr; }, [dialog] { dialog()->reject(); }},
        {windowUp, [window] { window()->activateWindow(); }},
        {windowActive, keyToTheWindow(Qt::Key_Q)},
    });
});

// A home, configuration folder or runtime folder whose name is not UTF-8 (Latin-1 here): Qt's
// text for it names a twin with U+FFFD, and no such folder is made, neither at the start nor by
// the file dialog's history, which is kept in the configuration folder itself.
TEST_F(MadeFolders, NoFolderIsMadeUnderANameThatWasNeverGiven)
{
    struct Row {
        const char* name;
        const char* home;      // under the test's home
        const char* config;    // XDG_CONFIG_HOME under the test's home; none when null
        const char* runtime;   // XDG_RUNTIME_DIR under the test's home; the test's own when null
        const char* qtProject; // where QtProject.conf is written
    };
    const Row rows[] = {
        {"a Latin-1 home", "h\xe9me", nullptr, nullptr, "h\xe9me/.config"},
        {"a Latin-1 XDG_CONFIG_HOME", "u1", "c\xf6nfig", nullptr, "c\xf6nfig"},
        {"a Latin-1 XDG_RUNTIME_DIR", "u2", "u2/.config", "r\xfcn", "u2/.config"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path userHome = home() / row.home;
        // The default calendar "Alice" opens at start.
        fs::create_directories(userHome / "Documents" / "Tibbet" / "Alice");
        writeFile(home() / (row.config ? row.config : row.home + std::string("/.config")) / "Tibbet Prefs.pref",
                  "#&%1#&%Alice");
        qputenv("HOME", QByteArray::fromStdString(userHome.string()));
        if (row.config)
            qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home() / row.config).string()));
        else
            qunsetenv("XDG_CONFIG_HOME");
        fs::path runtime = runtimePath();
        if (row.runtime) {
            runtime = home() / row.runtime;
            fs::create_directories(runtime);
            fs::permissions(runtime, fs::perms::owner_all);
        }
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));

        // The environment's bytes go to the program as they are. Qt's runtime folder, where it is
        // not given one, goes into the temporary folder: the test's own.
        fs::create_directories(home() / "tmp");
        ScriptedProgram().runToEnd("File Open, cancel, quit", {{"TMPDIR", (home() / "tmp").string()}});

        for (const fs::directory_entry& made : fs::recursive_directory_iterator(home()))
            EXPECT_EQ(made.path().string().find("\xef\xbf\xbd"), std::string::npos) << made.path();
        EXPECT_TRUE(fs::is_regular_file(home() / row.qtProject / "QtProject.conf"));
    }
}

} // namespace
