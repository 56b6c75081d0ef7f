// The program itself, in real processes on the real file system: one running Tibbet per data
// folder, documents handed to the running one, and termination signals that end it at once,
// whatever dialog is up, with the shown month saved (or, for a protected file, nothing written).

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/app.h"
#include "app/instance_link.h"
#include "calendar/user_prefs_file.h"
#include "calendar/calendar_class.h"
#include "calendar/month_file.h"
#include "framework/picture_file.h"
#include "settings/option_win.h"
#include "support/hang_guard.h"
#include "support/held_picture_reads.h"
#include "support/program_script.h"
#include "support/temp_home.h"
#include "window/cal_window.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class RunningInstances : public TempHome {
protected:
    void TearDown() override
    {
        for (auto& p : processes_) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kHangGuardMs);
            }
        }
        processes_.clear();
        TempHome::TearDown();
    }

    // The default calendar "Alice" opens at start, on today's month.
    void prepareAlice()
    {
        writeFile(preferencesPath() / "Tibbet Prefs.pref", "#&%1#&%Alice");
        fs::create_directories(dataFolderPath() / "Alice");
    }

    // Today's month of "Alice" with an entry on its first day, as start-up shows it.
    void writeTodaysMonth() const
    {
        const QDate today = QDate::currentDate();
        MonthFile::Month m{"Alice", today.year(), today.month(), 1, today.daysInMonth(), {}};
        for (int d = 1; d <= m.daysInMonth; ++d)
            m.days.push_back({std::to_string(d) + (d == 1 ? "\rkept by the signal" : "\n"), false, ""});
        writeFile(todaysMonthFile(), MonthFile::encode(m));
    }

    fs::path todaysMonthFile() const
    {
        const QDate today = QDate::currentDate();
        return dataFolderPath() / "Alice" /
               (CalendarClass().convertMonthToString(today.month()) + " " + std::to_string(today.year()) + ".tib");
    }

    QProcess& start(const std::vector<std::string>& args = {}, const fs::path& runtime = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        if (!runtime.empty())
            env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        QStringList arguments;
        for (const std::string& a : args)
            arguments << QString::fromStdString(a);
        return startProgram(QStringLiteral(TIBBET_BINARY), arguments, env);
    }

    // This test binary started as the program, running the script `name` from inside.
    QProcess& startScript(const std::string& name, const std::map<QString, QString>& extra = {})
    {
        QProcessEnvironment env = programScriptEnvironment(name);
        for (const auto& [variable, value] : extra)
            env.insert(variable, value);
        return startProgram(QCoreApplication::applicationFilePath(), {}, env);
    }

    QProcess& startProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(program, arguments);
        EXPECT_TRUE(p->waitForStarted(kHangGuardMs)) << "waited for the process to start";
        processes_.push_back(std::move(p));
        return *processes_.back();
    }

    // The program that tells what it shows (kTellWhatIsShown), started with no documents.
    QProcess& startShowing() { return startScript("tell what is shown"); }

    // Waits until the process has printed a line holding `text`, after the lines waited for
    // before; false, with a failure saying what it waited for, if the process ends or hangs first.
    bool waitToSee(QProcess& p, const std::string& text)
    {
        Heard& heard = heard_[&p];
        for (const auto end = std::chrono::steady_clock::now() + kHangGuard;;) {
            const bool running = p.state() == QProcess::Running;
            heard.out += p.readAllStandardOutput();
            const qsizetype at = heard.out.indexOf(text.c_str(), heard.from);
            if (at >= 0 && heard.out.indexOf('\n', at) >= 0) {
                heard.from = heard.out.indexOf('\n', at) + 1;
                return true;
            }
            if (!running || std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "waited for the program to say \"" << text << "\"; it said:\n" << heard.out.toStdString();
                return false;
            }
            p.waitForReadyRead(100);
        }
    }

    // Sends the signal and waits for the process to end; its exit code.
    static int endWith(QProcess& p, int signal)
    {
        ::kill(static_cast<pid_t>(p.processId()), signal);
        EXPECT_TRUE(p.waitForFinished(kHangGuardMs)) << "waited for the process to end after signal " << signal;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // A start that cannot reach a running one's socket: another runtime folder of the user's.
    QProcess& startUnreachable() { return start({}, otherRuntime()); }

    // A private runtime folder other than the test's own, as long as the test runs.
    fs::path otherRuntime()
    {
        if (!otherRuntime_)
            otherRuntime_ = shortPrivateFolder();
        EXPECT_TRUE(otherRuntime_->isValid());
        return otherRuntime_->path().toStdString();
    }

    // What the process writes to its standard error, up to its first line end after `text`, or
    // all of it when it ends without (or hangs).
    static std::string saidAfter(QProcess& p, const char* text)
    {
        p.setReadChannel(QProcess::StandardError);
        QByteArray said;
        const auto told = [&said, text] {
            const qsizetype at = said.indexOf(text);
            return at >= 0 && said.indexOf('\n', at) >= 0;
        };
        for (const auto end = std::chrono::steady_clock::now() + kHangGuard; !told();) {
            const bool running = p.state() == QProcess::Running;
            said += p.readAllStandardError();
            if (told() || !running || std::chrono::steady_clock::now() > end)
                break;
            p.waitForReadyRead(100);
        }
        return said.toStdString();
    }

    // Whether the process says that Tibbet is already running with this folder.
    static bool saysAlreadyRunning(QProcess& p)
    {
        return saidAfter(p, "already running").find("Tibbet is already running with this folder") !=
               std::string::npos;
    }

    // Hands `document` to the running Tibbet (started showing), the first document of its run,
    // and waits until it has been taken in: the calendar chooser's OK that it presses stores the
    // global preferences (a new file) and opens the calendar again, and then the document's
    // message comes up.
    void handFirstDocument(QProcess& running, const fs::path& document)
    {
        const fs::path global = preferencesPath() / "Tibbet Prefs.pref";
        const auto inode = [&global] {
            struct stat st {};
            return ::stat(global.c_str(), &st) == 0 ? st.st_ino : 0;
        };
        const auto before = inode();
        QProcess& handing = start({document.string()});
        ASSERT_TRUE(handing.waitForFinished(kHangGuardMs)) << "waited for the handing start to end";
        for (auto end = std::chrono::steady_clock::now() + kHangGuard; inode() == before && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(50ms);
        EXPECT_NE(inode(), before) << "waited for the global preferences to be stored";
        EXPECT_TRUE(waitToSee(running, "message: "));
    }

    // Start-up stores Alice's new preferences file; a snapshot of the folder is taken only once
    // it is there.
    bool waitForAlicesPrefs() const
    {
        const fs::path prefs = dataFolderPath() / "Alice" / "Alice Prefs.prf";
        for (auto end = std::chrono::steady_clock::now() + kHangGuard; !fs::exists(prefs) && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(50ms);
        EXPECT_TRUE(fs::exists(prefs)) << "waited for " << prefs;
        return fs::exists(prefs);
    }

    std::map<fs::path, std::string> snapshot() const
    {
        std::map<fs::path, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dataFolderPath())) {
            if (e.is_regular_file() && e.path().filename() != kDataFolderLockName)
                files[e.path()] = readFile(e.path());
        }
        return files;
    }

    struct Heard {
        QByteArray out;
        qsizetype from = 0; // after the last line waited for
    };

    std::vector<std::unique_ptr<QProcess>> processes_;
    std::map<QProcess*, Heard> heard_;
    std::unique_ptr<QTemporaryDir> otherRuntime_;
};

// The program saying what it shows on its standard output, so that a test waits for that and
// not for time: "calendar shown" once the calendar window is up, and "message: TEXT" for each
// message box as it comes up (left up).
const bool kTellWhatIsShown = registerProgramScript("tell what is shown", [] {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [calendarTold = false, told = std::set<QWidget*>()]() mutable {
        if (const CalWindow* window = app().existingCalWindow(); !calendarTold && window && window->isVisible()) {
            calendarTold = true;
            sayToTheTest("calendar shown");
        }
        std::set<QWidget*> up;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            up.insert(box);
            if (!told.contains(box))
                sayToTheTest("message: " + box->text().toStdString());
        }
        told = std::move(up);
    });
    poll->start(20);
});

// Ctrl+Q in the calendar window while its background picture is still being read (held for
// the rest of the run, as a slow decode would be), after the picture was taken away in
// Preferences, which only the next save of the preferences stores.
const bool kQuitWhileThePictureIsRead = registerProgramScript("quit while the picture is read", [] {
    // Before start-up goes on: the calendar window reads its picture as it opens.
    static HeldPictureReads held;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        CalWindow* window = app().existingCalWindow();
        if (!window || !window->isVisible() || !pictureReadsRunning() || held.reached() == 0)
            return;
        poll->stop();
        app()._FileTibbetPrefs_Action();
        OptionWin* preferences = OptionWin::existing();
        QTest::mouseClick(preferences->resetBackgroundButton, Qt::LeftButton);
        preferences->windowHandle()->close();
        MonthGrid& grid = window->grid();
        grid.StaticText1[static_cast<std::size_t>(grid.startdate)].Text = "1\rtyped before the quit";
        std::puts("pressing Ctrl+Q");
        std::fflush(stdout);
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    });
    poll->start(20);
});

} // namespace

TEST_F(RunningInstances, OneTibbetWritesADataFolder)
{
    prepareAlice();
    QProcess& first = startShowing();
    ASSERT_TRUE(waitToSee(first, "calendar shown"));
    EXPECT_TRUE(fs::exists(dataFolderPath() / kDataFolderLockName));
    ASSERT_TRUE(waitForAlicesPrefs());

    // A second start that cannot reach the first one's socket finds the lock, says so and writes
    // nothing.
    const auto before = snapshot();
    QProcess& second = startUnreachable();
    EXPECT_TRUE(saysAlreadyRunning(second));
    ASSERT_EQ(second.state(), QProcess::Running);
    endWith(second, SIGTERM); // the message is still up
    EXPECT_EQ(snapshot(), before);

    // A start that reaches it hands its file over and ends at once.
    const fs::path handed = home() / "March 2009.tib";
    const std::string handedBytes = fixture("month_files/march_2009_week_from_sunday.tib");
    writeFile(handed, handedBytes);
    QProcess& third = start({handed.string()});
    ASSERT_TRUE(third.waitForFinished(kHangGuardMs)) << "waited for the handing start to end";
    EXPECT_EQ(third.exitCode(), 0);

    // The first now shows the file in the protected state, its message up: a signal ends it at
    // once, as "Discard Changes" would. The handed-in file is never written.
    const fs::path temporary = dataFolderPath() / "Not@$*&\xE2\x80\xA2";
    for (auto end = std::chrono::steady_clock::now() + kHangGuard; !fs::exists(temporary) && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(temporary)) << "waited for " << temporary;
    ASSERT_TRUE(waitToSee(first, "message: "));
    EXPECT_EQ(endWith(first, SIGTERM), 0);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(readFile(handed), handedBytes);
    EXPECT_FALSE(fs::exists(dataFolderPath() / kDataFolderLockName));
}

// Where no lock file can be made in the DataFolder (here a folder holds its name; for anyone but
// root a folder of mode 555 does the same), the folder itself is locked: still only one Tibbet
// writes it.
TEST_F(RunningInstances, OneTibbetWritesADataFolderWithoutALockFile)
{
    prepareAlice();
    fs::create_directory(dataFolderPath() / kDataFolderLockName);
    QProcess& first = startShowing();
    ASSERT_TRUE(waitToSee(first, "calendar shown"));
    ASSERT_TRUE(waitForAlicesPrefs());
    const auto before = snapshot();
    QProcess& second = startUnreachable();
    EXPECT_TRUE(saysAlreadyRunning(second));
    if (second.state() == QProcess::Running)
        endWith(second, SIGTERM);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(endWith(first, SIGTERM), 0);
}

// A Tibbet that cannot lock its folder says why, in the system's words, and ends unwritten. For
// a folder that is missing because Documents may not be written in, the reason is Documents'
// (root may write in any folder: that row runs for other users only). A link in the lock file's
// place is never followed, dangling or not: the file it leads to is neither made nor touched,
// as root running with another user's home would otherwise make or lock it wherever the link
// points.
TEST_F(RunningInstances, AFolderThatCannotBeLockedIsToldWithTheReason)
{
    struct Row {
        const char* name;
        std::function<void(const fs::path& data)> prepare;
        std::string reason;
        bool othersOnly = false;
    };
    const fs::path elsewhere = home() / "made through the link";
    const auto linkedLock = [&elsewhere](const fs::path& data) {
        fs::create_directory(data);
        fs::create_symlink(elsewhere, data / kDataFolderLockName);
    };
    const std::string linkReason = std::string("its lock file \"") + kDataFolderLockName + "\" is a symbolic link";
    const Row rows[] = {
        {"a file in its place", [](const fs::path& data) { writeFile(data, "not a folder"); }, std::strerror(ENOTDIR)},
        {"a link to itself", [](const fs::path& data) { fs::create_symlink(data.filename(), data); }, std::strerror(ELOOP)},
        {"Documents that may not be written in",
         [](const fs::path& data) { fs::permissions(data.parent_path(), fs::perms::owner_read | fs::perms::owner_exec); },
         std::strerror(EACCES), true},
        {"a dangling link as its lock file", linkedLock, linkReason},
        {"a link to a file as its lock file",
         [&](const fs::path& data) {
             writeFile(elsewhere, "someone's");
             linkedLock(data);
         },
         linkReason},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.othersOnly && ::geteuid() == 0)
            continue;
        fs::remove_all(dataFolderPath());
        fs::remove(elsewhere);
        row.prepare(dataFolderPath());
        const bool linkedTo = fs::exists(elsewhere);
        QProcess& p = start();
        const std::string said = saidAfter(p, "cannot lock its folder");
        fs::permissions(documents(), fs::perms::owner_all);
        EXPECT_NE(said.find("Tibbet cannot lock its folder \"" + dataFolderPath().string() + "\" (" + row.reason +
                            "), so it cannot make sure that no other Tibbet writes the same calendars."),
                  std::string::npos)
            << said;
        if (p.state() == QProcess::Running)
            endWith(p, SIGTERM); // the message is still up
        EXPECT_FALSE(fs::exists(preferencesPath() / "Tibbet Prefs.pref"));
        EXPECT_EQ(fs::exists(elsewhere), linkedTo);
        if (linkedTo) {
            EXPECT_EQ(readFile(elsewhere), "someone's");
        }
    }
}

// Each signal, with a message box up over the calendar (a handed-in file that is no month):
// the shown month and the preferences are saved and the process ends. A lock left by a Tibbet
// that died is taken over.
TEST_F(RunningInstances, SignalsSaveAndEndUnderADialog)
{
    prepareAlice();
    writeTodaysMonth();
    const fs::path notAMonth = home() / "notes.tib";
    writeFile(notAMonth, "no month");
    const fs::path prefs = dataFolderPath() / "Alice" / "Alice Prefs.prf";
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const pid_t dead = fork();
        if (dead == 0) {
            std::unique_ptr<FileLock> stale;
            _exit(FileLock::tryTake(dataFolderPath() / kDataFolderLockName, stale) == FileLock::Outcome::Taken ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(dead, &status, 0), dead);
        ASSERT_TRUE(fs::exists(dataFolderPath() / kDataFolderLockName));

        QProcess& p = startShowing();
        ASSERT_TRUE(waitToSee(p, "calendar shown"));
        handFirstDocument(p, notAMonth); // "notes.tib" is not a Tibbet month file.
        fs::remove(todaysMonthFile());
        fs::remove(prefs);
        EXPECT_EQ(endWith(p, signal), 0);
        const auto saved = MonthFile::decode(readFile(todaysMonthFile()));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->days[0].text, "1\rkept by the signal");
        EXPECT_TRUE(fs::exists(prefs));
        EXPECT_FALSE(fs::exists(instanceServerName()));
    }
}

// Start-up never waits on the background picture, and a termination signal ends it at once
// wherever it is: with a FIFO as the stored picture (opening it to read would wait for a writer),
// and while it waits for the lock of a Tibbet that does not answer (before it gives up and says
// so).
TEST_F(RunningInstances, SignalsEndTheStartUpAtOnce)
{
    prepareAlice();
    const fs::path fifo = home() / "background";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> records = UserPrefsFile::defaultRecords();
    records[7] = "true" + std::string(1, '\x01') + fifo.string();
    const fs::path prefs = dataFolderPath() / "Alice" / "Alice Prefs.prf";
    writeFile(prefs, UserPrefsFile::encode(records));
    QProcess& shown = startShowing();
    ASSERT_TRUE(waitToSee(shown, "calendar shown"));
    fs::remove(prefs);
    EXPECT_EQ(endWith(shown, SIGTERM), 0);
    // The calendar window was up: closing it saved the preferences, the picture's path with them.
    ASSERT_TRUE(fs::exists(prefs));
    EXPECT_EQ(UserPrefsFile::decode(readFile(prefs))[7], records[7]);

    // Another Tibbet holds the lock and cannot be reached: the start tries again for a while,
    // before any event loop runs.
    const fs::path lockFile = dataFolderPath() / kDataFolderLockName;
    std::unique_ptr<FileLock> held;
    ASSERT_EQ(FileLock::tryTake(lockFile, held), FileLock::Outcome::Taken);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        // The start's first try of the lock opens its file: from then on it waits for the lock.
        const int opens = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(opens, 0);
        ASSERT_GE(::inotify_add_watch(opens, lockFile.c_str(), IN_OPEN), 0);
        QProcess& waiting = startUnreachable();
        pollfd tried{opens, POLLIN, 0};
        const int seen = ::poll(&tried, 1, kHangGuardMs);
        ::close(opens);
        ASSERT_EQ(seen, 1) << "waited for the start to try the lock";
        ::kill(static_cast<pid_t>(waiting.processId()), signal);
        ASSERT_TRUE(waiting.waitForFinished(kHangGuardMs)) << "waited for the process to end after the signal";
        EXPECT_EQ(waiting.readAllStandardError().toStdString().find("already running"), std::string::npos)
            << "the start gave up on the lock before the signal ended it";
    }
}

// The month file a message says cannot be read is noted before the message is shown, so the save
// a signal makes under that message writes nothing over it.
TEST_F(RunningInstances, ASignalUnderTheMessageAboutAMonthFileLeavesTheFile)
{
    prepareAlice();
    const fs::path notAMonth = home() / "notes.tib";
    writeFile(notAMonth, "no month");
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);

    QProcess& p = startShowing();
    // Today's month is read as the calendar window opens; noise written before that would be
    // read at start, and its message would hold the hand-over back.
    ASSERT_TRUE(waitToSee(p, "calendar shown"));
    // With today's month shown (it has no file), its file becomes bytes that are no month. The
    // first document of the run opens the default calendar again, which reads that file and says
    // so; the signal comes while that message is up.
    writeFile(todaysMonthFile(), noise);
    handFirstDocument(p, notAMonth);
    EXPECT_EQ(endWith(p, SIGTERM), 0);
    EXPECT_EQ(readFile(todaysMonthFile()), noise);
}

// Test and benchmark seams stay out of the program as it is installed: it reads no variable of
// theirs (a picture read held by one would make a background come a minute late).
TEST(InstalledProgram, ReadsNoVariableOfTheTests)
{
    const std::string program = TempHome::readFile(TIBBET_BINARY);
    ASSERT_FALSE(program.empty());
    for (const char* seam : {"TIBBET_TEST", "TIBBET_BENCH"}) {
        const std::size_t at = program.find(seam);
        EXPECT_EQ(at, std::string::npos) << (at == std::string::npos ? std::string() : program.substr(at, 40));
    }
}

// Quit while a large background picture is still being decoded: the process ends once its saves
// are done, without waiting for the decoder (held longer than the test waits, as a slow decode would be).
TEST_F(RunningInstances, QuitDoesNotWaitForThePictureBeingRead)
{
    prepareAlice();
    writeTodaysMonth();
    QImage noise(6144, 3456, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
    const fs::path picture = home() / "noise.png";
    ASSERT_TRUE(noise.save(QString::fromStdString(picture.string()), "PNG", 90));
    std::vector<std::string> records = UserPrefsFile::defaultRecords();
    records[7] = "true" + std::string(1, '\x01') + picture.string();
    const fs::path prefs = dataFolderPath() / "Alice" / "Alice Prefs.prf";
    writeFile(prefs, UserPrefsFile::encode(records));

    QProcess& p = startScript("quit while the picture is read");
    QByteArray said;
    for (auto end = std::chrono::steady_clock::now() + kHangGuard;
         !said.contains("pressing Ctrl+Q") && p.state() == QProcess::Running && std::chrono::steady_clock::now() < end;) {
        p.waitForReadyRead(200);
        said += p.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("pressing Ctrl+Q")) << said.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.waitForFinished(kHangGuardMs)) << "waited for the quit to end the process while the picture is read";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // The quit's saves came first: the month and the preferences, the picture taken away.
    const auto saved = MonthFile::decode(readFile(todaysMonthFile()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->days[0].text, "1\rtyped before the quit");
    EXPECT_EQ(UserPrefsFile::decode(readFile(prefs))[7], "false" + std::string(1, '\x01') + "Not_Set");
    EXPECT_FALSE(fs::exists(instanceServerName()));
}
