// The session ending or the process being told to stop: the quit path runs from the event loop
// on SIGTERM, SIGHUP and SIGINT, and the commit request saves the shown month as closing would.
// Both save what Quit saves of the windows that keep their edits until they close.

#include <chrono>
#include <csignal>
#include <thread>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/session_end.h"
#include "calendar/calendar_class.h"
#include "calendar/translations_file.h"
#include "calendar/user_prefs_file.h"
#include "controls/no_space_field.h"
#include "controls/number_field.h"
#include "framework/picture_file.h"
#include "framework/qt_services.h"
#include "settings/html_profile_editor.h"
#include "settings/option_win.h"
#include "settings/translations_window.h"
#include "support/hang_guard.h"
#include "support/held_picture_reads.h"
#include "support/program_script.h"
#include "window/window_test.h"

namespace {

class SessionEnd : public WindowTest {
protected:
    void TearDown() override
    {
        removeSessionEndHandling();
        WindowTest::TearDown();
    }

    CalWindow& showCalendar(const std::string& name)
    {
        CalWindow& w = openCalendar(name);
        w.show();
        return w;
    }
};

} // namespace

TEST_F(SessionEnd, TerminationSignalsRunTheQuitPathOnTheEventLoop)
{
    int quits = 0;
    installSessionEndHandling(app(), [&quits] { ++quits; });
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const int before = quits;
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(quits, before); // nothing runs inside the signal handler
        EXPECT_TRUE(QTest::qWaitFor([&] { return quits == before + 1; }, kHangGuardMs)) << "waited for the quit path to run";
    }
}

TEST_F(SessionEnd, CommitRequestSavesTheShownMonthAndPreferences)
{
    CalWindow& w = showCalendar("Anna");
    w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate + 2)].Text = "3\rEdit Special left this";
    const auto prefs = dataFolderPath() / "Anna" / "Anna Prefs.prf";
    std::filesystem::remove(prefs);

    saveForSessionEnd(app());

    const std::string saved = readFile(dataFolderPath() / "Anna" / "January 2024.tib");
    EXPECT_NE(saved.find("3\rEdit Special left this"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(prefs));
    EXPECT_TRUE(w.isVisible()); // the session may yet be cancelled
}

TEST_F(SessionEnd, CommitRequestLeavesTheProtectedMonthToTheQuit)
{
    CalWindow& w = showCalendar(kProtectedUser);
    saveForSessionEnd(app());
    EXPECT_FALSE(std::filesystem::exists(dataFolderPath() / kProtectedUser / "January 2024.tib"));
    w.hide();
    app().calendar.user = "Anna";
    saveForSessionEnd(app()); // a hidden window (Change Calendar under way) saves nothing either
    EXPECT_FALSE(std::filesystem::exists(dataFolderPath() / "Anna" / "January 2024.tib"));
    EXPECT_TRUE(fake().modalNames.empty());
}

// The commit request while Preferences' OK waits for a picture that has been read, its result
// not yet handed to the window: OK's edits are saved with the picture, and the window goes.
TEST_F(SessionEnd, CommitRequestTakesAPictureReadByThenWithPreferencesOk)
{
    showCalendar("Anna");
    const auto png = home() / "chosen.png";
    QImage green(8, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(QString::fromStdString(png.string()), "PNG"));
    app()._FileTibbetPrefs_Action();
    OptionWin* preferences = OptionWin::existing();
    ASSERT_NE(preferences, nullptr);
    preferences->FontSizeField->setText(QStringLiteral("14"));
    HeldPictureReads held;
    fake().openAnswers = {png.string()};
    QTest::mouseClick(preferences->setToPictureButton, Qt::LeftButton);
    QTest::mouseClick(preferences->OkButton, Qt::LeftButton);
    ASSERT_EQ(OptionWin::existing(), preferences) << "OK did not wait for the picture";
    held.release();
    for (auto end = std::chrono::steady_clock::now() + kHangGuard;
         pictureReadsRunning() && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(pictureReadsRunning()) << "waited for the picture read to end";

    saveForSessionEnd(app());

    const auto records = UserPrefsFile::decode(readFile(dataFolderPath() / "Anna" / "Anna Prefs.prf"));
    EXPECT_EQ(records[1], "14");
    EXPECT_EQ(records[7], "true\x01" + png.string());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OptionWin::existing(), nullptr);
    EXPECT_TRUE(fake().messages.empty());
}

namespace {

// Runs `act` from the program's event loop once start-up shows the calendar window, then says
// "ready" on the standard output.
void onceTheCalendarIsShown(std::function<void()> act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        CalWindow* window = app().existingCalWindow();
        if (!window || !window->isVisible())
            return;
        poll->stop();
        act();
        std::puts("ready");
        std::fflush(stdout);
    });
    poll->start(20);
}

void typeOver(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The open dialog answers with the picture "chosen.png" in the home folder.
class ChoosingServices : public QtServices {
public:
    std::optional<std::string> openFile(const std::string&) override
    {
        return std::string(std::getenv("HOME")) + "/chosen.png";
    }
};

const bool kTranslationsOpen = registerProgramScript("signal with Translations open", [] {
    onceTheCalendarIsShown([] {
        menus::trigger(cmd::FileTranslations);
        typeOver(TranslationsWindow::existing()->monthTranslateField[0], QStringLiteral("Enero"));
    });
});

const bool kHTMLOptionsOpen = registerProgramScript("signal with HTML Options open", [] {
    onceTheCalendarIsShown([] {
        menus::trigger(cmd::FileHTMLOptions);
        typeOver(HTMLcustom::existing()->pageTitleField, QStringLiteral("Typed before the signal"));
    });
});

// The picture is held for the rest of the run, as a slow decode would be.
const bool kPreferencesWaiting = registerProgramScript("signal with Preferences waiting for a picture", [] {
    static HeldPictureReads held;
    onceTheCalendarIsShown([] {
        installServices(std::make_unique<ChoosingServices>());
        menus::trigger(cmd::FileTibbetPrefs);
        OptionWin* preferences = OptionWin::existing();
        typeOver(preferences->FontSizeField, QStringLiteral("14"));
        QTest::mouseClick(preferences->setToPictureButton, Qt::LeftButton);
        QTest::mouseClick(preferences->OkButton, Qt::LeftButton);
    });
});

struct WindowOpenAtSignal {
    const char* name;
    const char* script;
    int signal;
    // What is on disk afterwards, in the test's home.
    void (*check)(const std::filesystem::path& home);
};

std::string earlierBackground(const std::filesystem::path& home)
{
    return "true" + std::string(1, '\x01') + (home / "earlier.png").string();
}

void PrintTo(const WindowOpenAtSignal& row, std::ostream* out) { *out << row.name; }

class SignalWithAWindowOpen : public TempHome, public testing::WithParamInterface<WindowOpenAtSignal> {
protected:
    void TearDown() override
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kHangGuardMs);
        }
        TempHome::TearDown();
    }

    QProcess process_;
    // The program's socket goes in its runtime folder, which must leave room for it: under a
    // long TMPDIR the program would make a folder of its own there and leave it behind.
    std::unique_ptr<QTemporaryDir> runtime_ = shortPrivateFolder();
};

} // namespace

// A termination signal to the running program, this test binary started as the program with a
// script that opens a window and edits in it as a user would: the process ends having saved
// what Quit saves of that window.
TEST_P(SignalWithAWindowOpen, SavesWhatQuitWould)
{
    const WindowOpenAtSignal& row = GetParam();
    // "Alice" opens at start, with a background picture; Set to Picture is answered with another.
    writeFile(preferencesPath() / "Tibbet Prefs.pref", "#&%1#&%Alice");
    std::vector<std::string> records = UserPrefsFile::defaultRecords();
    records[7] = earlierBackground(home());
    writeFile(dataFolderPath() / "Alice" / "Alice Prefs.prf", UserPrefsFile::encode(records));
    for (const auto& [name, colour] : {std::pair{"earlier.png", Qt::blue}, std::pair{"chosen.png", Qt::green}}) {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString((home() / name).string()), "PNG"));
    }

    QProcessEnvironment env = programScriptEnvironment(row.script);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    process_.setProcessEnvironment(env);
    process_.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(process_.waitForStarted(kHangGuardMs)) << "waited for the program to start";
    QByteArray said;
    for (auto end = std::chrono::steady_clock::now() + kHangGuard;
         !said.contains("ready") && process_.state() == QProcess::Running && std::chrono::steady_clock::now() < end;) {
        process_.waitForReadyRead(200);
        said += process_.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("ready")) << said.toStdString() << process_.readAllStandardError().toStdString();

    ::kill(static_cast<pid_t>(process_.processId()), row.signal);
    ASSERT_TRUE(process_.waitForFinished(kHangGuardMs)) << "waited for the program to end after the signal";
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    row.check(home());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SignalWithAWindowOpen,
    testing::Values(
        WindowOpenAtSignal{"Translations", "signal with Translations open", SIGTERM,
                           [](const std::filesystem::path& home) {
                               const auto file = home / "Documents" / "Tibbet" / "Translations.txt";
                               ASSERT_TRUE(std::filesystem::exists(file));
                               CalendarClass date;
                               EXPECT_TRUE(TranslationsFile::load(TempHome::readFile(file), date));
                               EXPECT_EQ(date.convertMonthToString(1), "Enero");
                           }},
        WindowOpenAtSignal{"HTMLOptions", "signal with HTML Options open", SIGHUP,
                           [](const std::filesystem::path& home) {
                               HTMLOptionsDictionary profiles;
                               parseHTMLOptions(TempHome::readFile(home / "Documents" / "Tibbet" / "HTML_Options.txt"),
                                                profiles);
                               ASSERT_EQ(profiles.count(), 1u);
                               EXPECT_EQ((*profiles.find("0"))->pageTitle, "Typed before the signal");
                           }},
        // OK's other edits are saved; the picture, not read by then, is not taken.
        WindowOpenAtSignal{"PreferencesWaitingForAPicture", "signal with Preferences waiting for a picture", SIGINT,
                           [](const std::filesystem::path& home) {
                               const auto records = UserPrefsFile::decode(
                                   TempHome::readFile(home / "Documents" / "Tibbet" / "Alice" / "Alice Prefs.prf"));
                               ASSERT_GE(records.size(), 8u);
                               EXPECT_EQ(records[1], "14");
                               EXPECT_EQ(records[7], earlierBackground(home));
                           }}),
    [](const testing::TestParamInfo<WindowOpenAtSignal>& info) { return info.param.name; });
