// A preferences file that is there but cannot be taken (too large, unreadable, not a preferences
// file) is told of once, with the reason, and is never written over: before anything is written
// in its place it is kept beside with ".unreadable" added, and the user is told where. Driven
// through the program's own start, dialogs and quit in a real process, and through every other
// writer in this one.

#include <cerrno>
#include <cstring>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "app/gui_fixture.h"
#include "calendar/file_types.h"
#include "calendar/user_prefs_file.h"
#include "framework/folder_item.h"
#include "settings/option_win.h"
#include "settings/user_color_window.h"
#include "support/named_controls.h"
#include "support/program_script.h"
#include "window/grid_view.h"

namespace fs = std::filesystem;

namespace {

// The file that the started program cannot read until it has been kept beside (a user's mode
// 000 file, which root could read all the same).
constexpr char kUnreadableVariable[] = "TIBBET_TEST_UNREADABLE_FILE";

const std::string kWhatFollows =
    " What it holds is not used, and before anything is saved in its place it is kept beside under another name.";

std::string keptText(const fs::path& file)
{
    return "The preferences file that could not be used was kept as \"" + file.string() + ".unreadable\".";
}

// A message that is up is printed on a line of its own and answered with OK; false when none is.
bool answerAMessage()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible())
            continue;
        std::printf("message: %s\n", box->text().toStdString().c_str());
        std::fflush(stdout);
        box->button(QMessageBox::Ok)->click();
        return true;
    }
    return false;
}

// The program as a user meets it: every message is read (printed on a line of its own) and
// answered with OK; Choose Calendar, when it comes, gets "Alice" chosen as the calendar to open by
// default; once the calendar window is up, Ctrl+Q.
const bool kAnswerAndQuit = registerProgramScript("answer messages, choose Alice, quit", [] {
    if (const QByteArray unreadable = qgetenv(kUnreadableVariable); !unreadable.isEmpty()) {
        const fs::path file = unreadable.toStdString();
        fileFaults::setReadFault([file](const fs::path& p) {
            return p == file && !fs::exists(file.string() + ".unreadable") ? EACCES : 0;
        });
    }
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [] {
        static bool chosen = false;
        static bool quitting = false;
        if (answerAMessage())
            return;
        // Each step runs from a timer of its own: this one, busy until the step ends, must go on
        // answering the messages the step brings up.
        if (ChooseUser* chooser = ChooseUser::existing(); !chosen && chooser && chooser->isVisible()) {
            chosen = true;
            QTimer::singleShot(0, chooser, [chooser] {
                const auto rows = chooser->userlist->findItems(QStringLiteral("Alice"), Qt::MatchExactly);
                if (rows.size() == 1)
                    QTest::mouseClick(chooser->userlist->viewport(), Qt::LeftButton, {},
                                      chooser->userlist->visualItemRect(rows[0]).center());
                QTest::mouseClick(chooser->openAsDefaultUser, Qt::LeftButton, {},
                                  QPoint(6, chooser->openAsDefaultUser->height() / 2));
                QTest::mouseClick(chooser->OKButton, Qt::LeftButton);
            });
            return;
        }
        CalWindow* window = app().existingCalWindow();
        if (quitting || !window || !window->isVisible() || !window->isActiveWindow())
            return;
        quitting = true;
        QTimer::singleShot(0, window, [window] { QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier); });
    });
    poll->start(20);
});

// As above, and once the calendar window is up: prints the look it shows (the drawn day text
// size, the day text font, the weekday headers' size), the Quick Flag Color items and the
// colour that Quick Flag, chosen from day 15's contextual menu, gives that day; then Ctrl+Q.
const bool kShowLookAndQuit = registerProgramScript("answer messages, show the look, quick flag, quit", [] {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [] {
        static bool quitting = false;
        if (answerAMessage())
            return;
        CalWindow* window = app().existingCalWindow();
        if (quitting || !window || !window->isVisible() || !window->isActiveWindow())
            return;
        quitting = true;
        QTimer::singleShot(0, window, [window] {
            const MonthGrid& grid = window->grid();
            const auto cell = static_cast<std::size_t>(grid.startdate + 14);
            const DisplayPrefs& prefs = app().prefs;
            std::printf("look: %d %s %d\n", grid.StaticText1[cell].TextSize, prefs.currentFont.c_str(),
                        prefs.WeekDayHeaderFontSize[0]);
            std::string items;
            for (int i = 0; i < 4; ++i)
                items += (i ? ", " : "") + menus::item(cmd::sub1, i)->text().toStdString();
            std::printf("menu: %s\n", items.c_str());
            const DayCell& day = grid.StaticText1[cell];
            const QPoint at = named<GridView>(*window, "calendarGrid")
                                  ->mapTo(window, QRect(day.Left, day.Top, day.Width, day.Height).center());
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
            if (auto* menu = named<QMenu>(*window, "conMenu")) {
                for (QAction* row : menu->actions()) {
                    if (row->text() == QLatin1String("Quick Flag"))
                        row->trigger();
                }
                menu->hide();
            }
            std::printf("quick flag: %s\n", grid.flagColor[cell].c_str());
            std::fflush(stdout);
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        });
    });
    poll->start(20);
});

// One case of a file that cannot be taken: what is there at start, and what the user is told.
struct NotTaken {
    const char* name;
    std::function<void(const fs::path& file)> make;
    bool unreadable = false; // the started program cannot read it
    std::string problem;     // the first sentence of the message at start
};

class PrefsNotTakenInARun : public TempHome {
protected:
    void TearDown() override
    {
        program_.end();
        TempHome::TearDown();
    }

    // Starts the program with the script above, waits for it to end and gives the messages it
    // showed, in order.
    std::vector<std::string> runToQuit(const fs::path& unreadable)
    {
        std::vector<std::string> messages;
        for (const std::string& line : run("answer messages, choose Alice, quit", unreadable)) {
            if (line.starts_with("message: "))
                messages.push_back(line.substr(9));
        }
        return messages;
    }

    // Starts the program with the script `script`, waits for it to end and gives the lines it
    // printed.
    std::vector<std::string> run(const std::string& script, const fs::path& unreadable = {})
    {
        std::map<std::string, std::string> variables;
        if (!unreadable.empty())
            variables[kUnreadableVariable] = unreadable.string();
        return program_.runToEnd(script, variables);
    }

    // Everything of the file (a folder: the names and bytes of what it holds).
    static std::string contentOf(const fs::path& p)
    {
        if (!fs::is_directory(p))
            return readFile(p);
        std::string all = "folder:";
        for (const auto& e : fs::directory_iterator(p))
            all += e.path().filename().string() + "=" + readFile(e.path()) + ";";
        return all;
    }

    ScriptedProgram program_;
};

} // namespace

// Alice's preferences file, at start and at Ctrl+Q (the calendar window's close saves the
// preferences): told of once with the reason, kept beside byte for byte, and the user told where.
// A file that is not a preferences file (or is not a file) is replaced at start, as always, but
// only once its bytes are kept.
TEST_F(PrefsNotTakenInARun, ACalendarsPreferencesFileIsKeptBeside)
{
    const std::string tooLarge = "\"Alice Prefs.prf\" could not be read: it is larger than the 1 MB a preferences file "
                                 "may hold.";
    std::vector<std::string> own = UserPrefsFile::defaultRecords();
    own[1] = "15";
    own[2] = "Alice's own font";
    const std::string ownBytes = UserPrefsFile::encode(own);
    const NotTaken rows[] = {
        {"1.1 MB of z", [](const fs::path& f) { writeFile(f, std::string(1126400, 'z')); }, false, tooLarge},
        {"a preferences file padded past 1 MB",
         [&ownBytes](const fs::path& f) { writeFile(f, ownBytes + std::string(kMaxSettingsFileBytes, ' ')); }, false,
         tooLarge},
        {"a preferences file that cannot be read", [&ownBytes](const fs::path& f) { writeFile(f, ownBytes); }, true,
         "\"Alice Prefs.prf\" could not be read: Permission denied."},
        {"not a preferences file", [](const fs::path& f) { writeFile(f, "These are not Tibbet's preferences.\n"); },
         false, "\"Alice Prefs.prf\" is not a Tibbet preferences file."},
        {"a folder in its place", [](const fs::path& f) { writeFile(f / "inside.txt", "kept"); }, false,
         "\"Alice Prefs.prf\" could not be read: Is a directory."},
    };
    const fs::path prefs = dataFolderPath() / "Alice" / "Alice Prefs.prf";
    for (const NotTaken& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dataFolderPath());
        writeFile(preferencesPath() / "Tibbet Prefs.pref", "#&%1#&%Alice");
        row.make(prefs);
        const std::string before = contentOf(prefs);

        EXPECT_EQ(runToQuit(row.unreadable ? prefs : fs::path()),
                  (std::vector<std::string>{row.problem + kWhatFollows, keptText(prefs)}));
        EXPECT_TRUE(contentOf(fs::path(prefs.string() + ".unreadable")) == before) << "the old bytes were not kept";
        EXPECT_FALSE(fs::exists(prefs.string() + ".unreadable 2"));
        EXPECT_EQ(fileTypeOf(FolderItem(prefs)), FileTypes::pNpref);
        EXPECT_EQ(UserPrefsFile::decode(readFile(prefs)).size(), 29u);
    }
}

// A file that is not taken leaves the calendar on what a new calendar starts with: the day text
// size and font, the weekday headers and the four flag colours with their names, in this run and,
// once Ctrl+Q has saved them in the file's place, in the next.
TEST_F(PrefsNotTakenInARun, ARefusedFileLeavesTheCalendarOnANewCalendarsPreferences)
{
    std::vector<std::string> own = UserPrefsFile::defaultRecords();
    own[1] = "70"; // a day text size that is not used
    std::string padded = UserPrefsFile::encode(own);
    padded.resize(kMaxSettingsFileBytes + 1, ' ');
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"1.1 MB of z", std::string(1126400, 'z')},
        {"200 bytes of 0xFF", std::string(200, '\xFF')},
        {"a preferences file padded past 1 MB", padded},
    };
    const std::vector<std::string> look = {"look: 10 System 12", "menu: Red, Blue, Green, Yellow",
                                           "quick flag: 255-0-0"};
    const auto shown = [](const std::vector<std::string>& lines) {
        std::vector<std::string> kept;
        for (const std::string& line : lines) {
            if (!line.starts_with("message: "))
                kept.push_back(line);
        }
        return kept;
    };
    const fs::path prefs = dataFolderPath() / "Alice" / "Alice Prefs.prf";
    // The day text size and font, the seven weekday headers and the four flag colours.
    const auto expectNewCalendarsLook = [&prefs] {
        const std::vector<std::string> saved = UserPrefsFile::decode(readFile(prefs));
        ASSERT_EQ(saved.size(), 29u);
        for (const int record : {2, 3, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23})
            EXPECT_EQ(saved[record - 1], UserPrefsFile::defaultRecords()[record - 1]) << "record " << record;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dataFolderPath());
        writeFile(preferencesPath() / "Tibbet Prefs.pref", "#&%1#&%Alice");
        writeFile(prefs, row.bytes);

        EXPECT_EQ(shown(run("answer messages, show the look, quick flag, quit")), look) << "in the first run";
        EXPECT_TRUE(readFile(prefs.string() + ".unreadable") == row.bytes) << "the old bytes were not kept";
        expectNewCalendarsLook();

        const std::vector<std::string> again = run("answer messages, show the look, quick flag, quit");
        EXPECT_EQ(shown(again), look) << "after a restart";
        EXPECT_EQ(again.size(), look.size()) << "a message came after the restart: " << again.front();
        expectNewCalendarsLook();
    }
}

// "Tibbet Prefs.pref" at start, then Choose Calendar's OK, which remembers the calendar chosen
// once the old file is kept beside.
TEST_F(PrefsNotTakenInARun, TheGlobalPreferencesFileIsKeptBeside)
{
    std::string tooLarge = "#&%1#&%Alice";
    tooLarge.resize(1126400, ' ');
    const NotTaken rows[] = {
        {"1.1 MB naming Alice", [&tooLarge](const fs::path& f) { writeFile(f, tooLarge); }, false,
         "\"Tibbet Prefs.pref\" could not be read: it is larger than the 1 MB a preferences file may hold."},
        {"a file that cannot be read", [](const fs::path& f) { writeFile(f, "my-setup#&%1#&%Bob"); }, true,
         "\"Tibbet Prefs.pref\" could not be read: Permission denied."},
        {"a folder in its place", [](const fs::path& f) { writeFile(f / "inside.txt", "kept"); }, false,
         "\"Tibbet Prefs.pref\" could not be read: Is a directory."},
    };
    const fs::path global = preferencesPath() / "Tibbet Prefs.pref";
    for (const NotTaken& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(preferencesPath());
        fs::remove_all(dataFolderPath());
        fs::create_directories(dataFolderPath() / "Alice");
        fs::create_directories(dataFolderPath() / "Bob");
        row.make(global);
        const std::string before = contentOf(global);

        EXPECT_EQ(runToQuit(row.unreadable ? global : fs::path()),
                  (std::vector<std::string>{row.problem + kWhatFollows, keptText(global)}));
        EXPECT_TRUE(contentOf(fs::path(global.string() + ".unreadable")) == before) << "the old bytes were not kept";
        EXPECT_TRUE(readFile(global) == "#&%1#&%Alice") << "the choice was not remembered";
    }
}

namespace {

// The other writers of the two files, in this process: each keeps a file that was not taken at
// start beside before it writes, and the next save writes without a word.
class PrefsNotTaken : public GuiTest {};

struct Writer {
    const char* name;
    bool global; // writes the GlobalPrefsFile, else Alice's preferences file
    std::function<void()> save;
};

} // namespace

TEST_F(PrefsNotTaken, EveryWriterKeepsTheFileBesideOnce)
{
    const Writer writers[] = {
        {"Preferences OK", false, [] {
             app()._FileTibbetPrefs_Action();
             QTest::mouseClick(OptionWin::existing()->OkButton, Qt::LeftButton);
         }},
        {"Edit Flag Colors OK", false, [] {
             app()._EditEditFlagColors_Action();
             QTest::mouseClick(UserColorWindow::existing()->okButton, Qt::LeftButton);
         }},
        {"Page Setup", true, [] {
             fake().pageSetupAnswers.push_back(true);
             ASSERT_TRUE(menus::trigger(cmd::FilePageSetup));
         }},
    };
    const fs::path global = preferencesPath() / "Tibbet Prefs.pref";
    const fs::path prefs = dataFolderPath() / "Alice" / "Alice Prefs.prf";
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        closeAll();
        resetApp();
        fs::remove_all(dataFolderPath());
        fs::remove_all(preferencesPath());
        fs::create_directories(preferencesPath());
        const fs::path file = w.global ? global : prefs;
        std::string bytes = w.global ? "#&%1#&%Alice" : UserPrefsFile::encode(UserPrefsFile::defaultRecords());
        bytes.resize(kMaxSettingsFileBytes + 1, ' ');
        writeFile(file, bytes);
        fake().messages.clear();

        openCalendar("Alice");
        EXPECT_EQ(fake().messages, std::vector<std::string>{"\"" + file.filename().string() +
                                                            "\" could not be read: it is larger than the 1 MB a "
                                                            "preferences file may hold." + kWhatFollows});
        fake().messages.clear();
        w.save();
        flushDeletes();
        EXPECT_EQ(fake().messages, std::vector<std::string>{keptText(file)});
        EXPECT_TRUE(readFile(file.string() + ".unreadable") == bytes) << "the old bytes were not kept";
        const std::string saved = readFile(file);
        EXPECT_LT(saved.size(), bytes.size());

        fake().messages.clear();
        w.save();
        flushDeletes();
        EXPECT_TRUE(fake().messages.empty()) << fake().messages.front();
        EXPECT_FALSE(fs::exists(file.string() + ".unreadable 2"));
    }
}

// Every calendar made by Add Calendar has the older "NAME Prefs" beside its "NAME Prefs.prf". A
// damaged "NAME Prefs.prf" is told of as the calendar opens all the same, which then shows what
// the older file holds; the first save of the preferences keeps the damaged file beside.
TEST_F(PrefsNotTaken, ADamagedFileBesideAnOlderOneIsToldOfAtOpen)
{
    std::vector<std::string> older = UserPrefsFile::defaultRecords();
    older[1] = "15";
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"200 bytes of 0xFF", std::string(200, '\xFF')},
        {"an empty file", ""},
    };
    const fs::path folder = dataFolderPath() / "Alice";
    const fs::path prefs = folder / "Alice Prefs.prf";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        resetApp();
        fs::remove_all(dataFolderPath());
        writeFile(folder / "Alice Prefs", UserPrefsFile::encode(older));
        writeFile(prefs, row.bytes);
        fake().messages.clear();

        openCalendar("Alice");
        EXPECT_EQ(fake().messages,
                  std::vector<std::string>{"\"Alice Prefs.prf\" is not a Tibbet preferences file." + kWhatFollows});
        EXPECT_EQ(app().prefs.currentFontSize, 15);
        fake().messages.clear();
        ASSERT_TRUE(app().savePrefs());
        EXPECT_EQ(fake().messages, std::vector<std::string>{keptText(prefs)});
        EXPECT_TRUE(readFile(prefs.string() + ".unreadable") == row.bytes) << "the old bytes were not kept";
        EXPECT_EQ(UserPrefsFile::decode(readFile(prefs))[1], "15");
    }
}

// A FIFO in the place of either preferences file is told of with the reason it cannot be read.
TEST_F(PrefsNotTaken, AFifoInThePlaceOfAPreferencesFileIsToldOfWithTheReason)
{
    const fs::path global = preferencesPath() / "Tibbet Prefs.pref";
    const fs::path prefs = dataFolderPath() / "Alice" / "Alice Prefs.prf";
    for (const fs::path& file : {global, prefs}) {
        SCOPED_TRACE(file.filename().string());
        closeAll();
        resetApp();
        fs::remove_all(dataFolderPath());
        fs::remove_all(preferencesPath());
        fs::create_directories(file.parent_path());
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << std::strerror(errno);
        fake().messages.clear();

        openCalendar("Alice");
        ASSERT_FALSE(fake().messages.empty());
        EXPECT_EQ(fake().messages[0], "\"" + file.filename().string() +
                                          "\" could not be read: it is not a regular file." + kWhatFollows);
    }
}
