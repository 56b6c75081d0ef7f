// Quit and the calendar window's close box in the program's own run, where a quit really ends
// the process: they stop while the shown month cannot be saved (a real full disk) and go on once
// it can, keeping what the windows open at the quit hold; a quit that is stopped or called off
// leaves the next one working; and Preferences still reading a picture are waited for.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/app.h"
#include "app/application.h"
#include "calendar/calendar_class.h"
#include "calendar/html_export_opts.h"
#include "calendar/month_file.h"
#include "calendar/translations_file.h"
#include "calendar/user_prefs_file.h"
#include "controls/menu_items.h"
#include "controls/no_space_field.h"
#include "controls/number_field.h"
#include "framework/menu_registry.h"
#include "framework/qt_services.h"
#include "settings/html_profile_editor.h"
#include "settings/option_win.h"
#include "settings/translations_window.h"
#include "support/held_picture_reads.h"
#include "support/program_script.h"
#include "support/small_disk.h"
#include "support/temp_home.h"
#include "window/cal_window.h"

namespace fs = std::filesystem;

namespace {

constexpr char kClosingVariable[] = "TIBBET_TEST_CLOSING"; // "Quit" or "close box"
constexpr char kDiskVariable[] = "TIBBET_TEST_DISK";
constexpr char kPictureVariable[] = "TIBBET_TEST_PICTURE";
constexpr char kOkFirstVariable[] = "TIBBET_TEST_OK_FIRST";
constexpr char kWindowVariable[] = "TIBBET_TEST_WINDOW";

const std::string kEntry = "1\rtyped before the quit";

std::string variable(const char* name) { return qgetenv(name).toStdString(); }

// The calendar window, once it is up and in front with Alice's preferences written.
CalWindow* shownCalendar()
{
    CalWindow* window = app().existingCalWindow();
    if (!window || !window->isVisible() || !window->isActiveWindow())
        return nullptr;
    return fs::exists(dataFolder().child("Alice").child("Alice Prefs.prf").path()) ? window : nullptr;
}

std::string& firstDayText(CalWindow& window)
{
    MonthGrid& grid = window.grid();
    return grid.StaticText1[static_cast<std::size_t>(grid.startdate)].Text;
}

void pressCtrlQ(QWidget* w) { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); }

// Quit (Ctrl+Q) or the close box, as the test asks.
void closeOrQuit(CalWindow* window)
{
    if (variable(kClosingVariable) == "Quit")
        pressCtrlQ(window);
    else
        window->windowHandle()->close();
}

void sayWhetherStillShown(const QPointer<CalWindow>& window)
{
    const bool shown = window && window->isVisible();
    const bool kept = shown && firstDayText(*window) == kEntry;
    sayToTheTest(std::string("the window: ") + (shown ? "shown" : "gone") + (kept ? ", the entry kept" : ""));
}

// The user types an entry, the disk fills up, and the user quits or closes the window; then
// room is made and the user quits or closes again. After a close, a quit (from the small window
// left) ends the run.
const bool kStopOnAFullDisk = registerProgramScript("close or quit on a full disk", [] {
    static QPointer<CalWindow> window;
    runScriptSteps({
        {[] { return shownCalendar() != nullptr; },
         [] {
             window = shownCalendar();
             firstDayText(*window) = kEntry;
             SmallDisk::fillDisk(variable(kDiskVariable));
             sayToTheTest("closing on a full disk");
             closeOrQuit(window);
             sayWhetherStillShown(window);
             // The user clicks the window to have it in front again: Ctrl+Q goes to that one.
             if (window)
                 window->activateWindow();
         }},
        {[] { return !window || window->isActiveWindow(); },
         [] {
             SmallDisk::makeRoomOnDisk(variable(kDiskVariable));
             sayToTheTest("room made");
             if (window)
                 closeOrQuit(window);
             sayWhetherStillShown(window);
         }},
        {[] { return !window; }, [] { quitApplication(); }},
    });
});

// A window that keeps what is typed in it until it closes (or, for Preferences, until OK), open
// at a quit that stops on a full disk.
struct WindowAtAStoppedQuit {
    const char* name;
    menus::ItemName opener;
    QLineEdit* (*field)(); // where the user types, in the open window
    const char* typed;
    QPushButton* (*confirm)(); // pressed once there is room, for a window that keeps its edits until then
    // What is on disk after the run, in the test's home.
    void (*check)(const fs::path& home);
};

fs::path dataFolderIn(const fs::path& home) { return home / "Documents" / "Tibbet"; }

const WindowAtAStoppedQuit kWindowsAtAStoppedQuit[] = {
    {"Translations", cmd::FileTranslations,
     []() -> QLineEdit* { return TranslationsWindow::existing() ? TranslationsWindow::existing()->transField[1] : nullptr; },
     "Lunes", []() -> QPushButton* { return nullptr; },
     [](const fs::path& home) {
         CalendarClass date;
         EXPECT_TRUE(TranslationsFile::load(TempHome::readFile(dataFolderIn(home) / "Translations.txt"), date));
         EXPECT_EQ(date.convertDayOfWeekToString(2), "Lunes");
     }},
    {"HTMLOptions", cmd::FileHTMLOptions,
     []() -> QLineEdit* { return HTMLcustom::existing() ? HTMLcustom::existing()->pageTitleField : nullptr; },
     "Typed before the quit", []() -> QPushButton* { return nullptr; },
     [](const fs::path& home) {
         HTMLOptionsDictionary profiles;
         parseHTMLOptions(TempHome::readFile(dataFolderIn(home) / "HTML_Options.txt"), profiles);
         ASSERT_EQ(profiles.count(), 1u);
         EXPECT_EQ((*profiles.find("0"))->pageTitle, "Typed before the quit");
     }},
    {"Preferences", cmd::FileTibbetPrefs,
     []() -> QLineEdit* { return OptionWin::existing() ? OptionWin::existing()->FontSizeField : nullptr; }, "14",
     []() -> QPushButton* { return OptionWin::existing() ? OptionWin::existing()->OkButton : nullptr; },
     [](const fs::path& home) {
         const auto records = UserPrefsFile::decode(TempHome::readFile(dataFolderIn(home) / "Alice" / "Alice Prefs.prf"));
         ASSERT_GE(records.size(), 2u);
         EXPECT_EQ(records[1], "14");
     }},
};

const WindowAtAStoppedQuit& windowAtAStoppedQuit()
{
    const std::string name = variable(kWindowVariable);
    return *std::find_if(std::begin(kWindowsAtAStoppedQuit), std::end(kWindowsAtAStoppedQuit),
                         [&name](const WindowAtAStoppedQuit& row) { return row.name == name; });
}

// The user edits a day on a full disk (its save fails), opens the window, types in it and
// quits. Then room is made; the user confirms the window where it waits for that, and quits.
const bool kStopWithAWindowOpen = registerProgramScript("quit on a full disk with a window open", [] {
    static const WindowAtAStoppedQuit& row = windowAtAStoppedQuit();
    runScriptSteps({
        {[] { return shownCalendar() != nullptr; },
         [] {
             CalWindow* window = shownCalendar();
             firstDayText(*window) = kEntry;
             SmallDisk::fillDisk(variable(kDiskVariable));
             (void)window->saveShownMonth(); // as Edit Date's OK does
             menus::trigger(row.opener);
             QLineEdit* field = row.field();
             field->selectAll();
             QTest::keyClicks(field, QString::fromUtf8(row.typed));
         }},
        {[] { return QApplication::activeWindow() == row.field()->window(); },
         [] {
             sayToTheTest("quitting on a full disk");
             pressCtrlQ(row.field());
             QLineEdit* field = row.field();
             const bool shown = field && field->isVisible();
             sayToTheTest(std::string("the window: ") + (shown ? "shown" : "gone") +
                          (shown && field->text() == QString::fromUtf8(row.typed) ? ", what was typed kept" : ""));
             SmallDisk::makeRoomOnDisk(variable(kDiskVariable));
             sayToTheTest("room made");
             if (QPushButton* confirm = row.confirm())
                 QTest::mouseClick(confirm, Qt::LeftButton);
             // The user clicks a window to have it in front again: Ctrl+Q goes to that one.
             QLineEdit* stillOpen = row.field();
             (stillOpen && stillOpen->isVisible() ? stillOpen->window() : app().existingCalWindow())->activateWindow();
         }},
        {[] { return QApplication::activeWindow() != nullptr; }, [] { pressCtrlQ(QApplication::activeWindow()); }},
    });
});

// Set to Picture is answered with the picture the test names.
class ChoosesThePicture : public QtServices {
public:
    std::optional<std::string> openFile(const std::string&) override { return variable(kPictureVariable); }
};

// Preferences get a picture chosen, with the day text size changed; while the picture is read,
// Ctrl+Q (after OK, when the test asks for it), on a full disk when the test names one. Then
// the read ends. On a full disk, once the Preferences have gone, room is made and Ctrl+Q
// pressed again.
const bool kQuitWhilePreferencesReadAPicture = registerProgramScript("quit while Preferences read a picture", [] {
    static HeldPictureReads held;
    installServices(std::make_unique<ChoosesThePicture>());
    runScriptSteps({
        {[] { return shownCalendar() != nullptr; },
         [] {
             firstDayText(*shownCalendar()) = kEntry;
             app()._FileTibbetPrefs_Action();
             OptionWin* preferences = OptionWin::existing();
             preferences->FontSizeField->setText(QStringLiteral("14"));
             QTest::mouseClick(preferences->setToPictureButton, Qt::LeftButton);
         }},
        {[] { return held.reached() == 1; },
         [] {
             OptionWin* preferences = OptionWin::existing();
             if (!variable(kDiskVariable).empty())
                 SmallDisk::fillDisk(variable(kDiskVariable));
             if (variable(kOkFirstVariable) == "yes")
                 QTest::mouseClick(preferences->OkButton, Qt::LeftButton);
             pressCtrlQ(preferences);
             const bool waiting = OptionWin::existing() == preferences && preferences->isVisible();
             sayToTheTest(std::string("while the picture is read: Preferences ") + (waiting ? "wait" : "gone"));
             held.release();
         }},
        {[] { return !variable(kDiskVariable).empty() && !OptionWin::existing() && !QApplication::activeModalWidget(); },
         [] {
             SmallDisk::makeRoomOnDisk(variable(kDiskVariable));
             app().existingCalWindow()->activateWindow();
         }},
        {[] { return QApplication::activeWindow() != nullptr; }, [] { pressCtrlQ(QApplication::activeWindow()); }},
    });
});

// With today's month renamed in Translations, the calendar window resized and a picture being
// read in Preferences, the event loop ends without Quit, as when the session ends.
const bool kLoopEndsWhilePreferencesReadAPicture =
    registerProgramScript("event loop ended while Preferences read a picture", [] {
        static HeldPictureReads held;
        installServices(std::make_unique<ChoosesThePicture>());
        runScriptSteps({
            {[] { return shownCalendar() != nullptr; },
             [] {
                 firstDayText(*shownCalendar()) = kEntry;
                 shownCalendar()->setContentSize(600, 400);
                 menus::trigger(cmd::FileTranslations);
                 QLineEdit* month = TranslationsWindow::existing()->monthTranslateField[static_cast<std::size_t>(
                     QDate::currentDate().month() - 1)];
                 month->selectAll();
                 QTest::keyClicks(month, QStringLiteral("Renamed"));
                 app()._FileTibbetPrefs_Action();
                 QTest::mouseClick(OptionWin::existing()->setToPictureButton, Qt::LeftButton);
             }},
            // Not quit(), which has the windows closed first, as a quit from the user does.
            {[] { return held.reached() == 1; }, [] { QCoreApplication::exit(0); }},
        });
    });

// A window that will not close yet, as a dialog busy with its work.
class Busy : public QDialog {
public:
    bool busy = true;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (busy)
            event->ignore();
        else
            QDialog::closeEvent(event);
    }
};

// Ctrl+Q while a busy window refuses to close; then, once it is done, Ctrl+Q again.
const bool kQuitCalledOff = registerProgramScript("quit called off by a busy window", [] {
    runScriptSteps({
        {[] { return shownCalendar() != nullptr; },
         [] {
             firstDayText(*shownCalendar()) = kEntry;
             auto* busy = new Busy;
             busy->setWindowModality(Qt::ApplicationModal);
             busy->show();
             pressCtrlQ(busy);
             sayWhetherStillShown(app().existingCalWindow());
             busy->busy = false;
             pressCtrlQ(busy);
         }},
    });
});

class QuitInARun : public TempHome {
protected:
    void TearDown() override
    {
        program_.end();
        TempHome::TearDown();
    }

    // The default calendar "Alice" opens at start, on today's month.
    void prepareAlice()
    {
        writeFile(preferencesPath() / "Tibbet Prefs.pref", "#&%1#&%Alice");
        fs::create_directories(dataFolderPath() / "Alice");
    }

    static std::string todaysMonthTitle()
    {
        const QDate today = QDate::currentDate();
        return CalendarClass().convertMonthToString(today.month()) + " " + std::to_string(today.year());
    }

    // The first day's text in today's month file of Alice, or why there is none.
    std::string savedEntry() const
    {
        const auto month = MonthFile::decode(readFile(dataFolderPath() / "Alice" / (todaysMonthTitle() + ".tib")));
        return month && !month->days.empty() ? month->days[0].text : "no month file";
    }

    std::vector<std::string> savedPrefs() const
    {
        return UserPrefsFile::decode(readFile(dataFolderPath() / "Alice" / "Alice Prefs.prf"));
    }

    ScriptedProgram program_;
};

// The lines from `from` up to `to`, not including either.
std::vector<std::string> between(const std::vector<std::string>& lines, const std::string& from, const std::string& to)
{
    const auto first = std::find(lines.begin(), lines.end(), from);
    if (first == lines.end())
        return {};
    return {first + 1, std::find(first + 1, lines.end(), to)};
}

} // namespace

// On a full disk Quit and the close box stop: the month stays on screen with its entry, and the
// user is told once why. Once there is room, the same command goes on and the month is saved.
TEST_F(QuitInARun, QuitAndTheCloseBoxStopWhileTheMonthCannotBeSaved)
{
    for (const char* closing : {"Quit", "close box"}) {
        SCOPED_TRACE(closing);
        const SmallDisk disk(dataFolderPath(), 64 * 1024);
        if (!disk.reason.empty())
            GTEST_SKIP() << disk.reason;
        prepareAlice();

        const std::vector<std::string> lines =
            program_.runToEnd("close or quit on a full disk", {{kClosingVariable, closing}, {kDiskVariable, disk.path().string()}});
        const std::vector<std::string> stopped = between(lines, "closing on a full disk", "room made");
        if (stopped.size() != 2u) {
            ADD_FAILURE() << "not one message, then the window: " << testing::PrintToString(lines);
            continue;
        }
        EXPECT_TRUE(stopped[0].starts_with("message: " + todaysMonthTitle() + " could not be saved.")) << stopped[0];
        EXPECT_NE(stopped[0].find(std::strerror(ENOSPC)), std::string::npos) << stopped[0];
        EXPECT_EQ(stopped[1], "the window: shown, the entry kept");
        // Nothing more is said, and the window goes.
        EXPECT_EQ(between(lines, "room made", ""), std::vector<std::string>{"the window: gone"})
            << testing::PrintToString(lines);
        EXPECT_EQ(savedEntry(), kEntry);
    }
}

// A quit stopped on a full disk loses nothing that the windows open at it hold: a window whose
// save failed stays open with what was typed in it, and each failure is told once. Once there
// is room, the next quit saves everything.
TEST_F(QuitInARun, AQuitStoppedOnAFullDiskKeepsTheOpenWindows)
{
    for (const WindowAtAStoppedQuit& row : kWindowsAtAStoppedQuit) {
        SCOPED_TRACE(row.name);
        const SmallDisk disk(dataFolderPath(), 64 * 1024);
        if (!disk.reason.empty())
            GTEST_SKIP() << disk.reason;
        prepareAlice();

        const std::vector<std::string> lines = program_.runToEnd(
            "quit on a full disk with a window open", {{kWindowVariable, row.name}, {kDiskVariable, disk.path().string()}});
        const std::vector<std::string> stopped = between(lines, "quitting on a full disk", "room made");
        ASSERT_FALSE(stopped.empty()) << testing::PrintToString(lines);
        EXPECT_EQ(stopped.back(), "the window: shown, what was typed kept") << testing::PrintToString(lines);
        const std::vector<std::string> told(stopped.begin(), stopped.end() - 1);
        ASSERT_EQ(told.size(), 1u) << "not one message: " << testing::PrintToString(lines);
        EXPECT_NE(told[0].find(std::strerror(ENOSPC)), std::string::npos) << told[0];
        EXPECT_EQ(between(lines, "room made", ""), std::vector<std::string>{}) << testing::PrintToString(lines);
        EXPECT_EQ(savedEntry(), kEntry);
        row.check(home());
    }
}

// Ctrl+Q while the Preferences read a chosen picture waits for it: the Preferences take it as
// their close box (or OK, when pressed first) does, and then the quit goes on and saves. On a
// full disk the quit stops, each failure told once, and the next one saves everything.
TEST_F(QuitInARun, AQuitWaitsForPreferencesReadingAPicture)
{
    const fs::path picture = home() / "chosen.png";
    QImage green(64, 32, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(QString::fromStdString(picture.string()), "PNG"));
    for (const auto& [okFirst, fullDisk] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::string(okFirst ? "OK, then Ctrl+Q" : "Ctrl+Q") + (fullDisk ? " on a full disk" : ""));
        fs::remove_all(dataFolderPath());
        std::optional<SmallDisk> disk;
        if (fullDisk) {
            disk.emplace(dataFolderPath(), 64 * 1024);
            if (!disk->reason.empty())
                GTEST_SKIP() << disk->reason;
        }
        prepareAlice();

        const std::vector<std::string> lines =
            program_.runToEnd("quit while Preferences read a picture",
                              {{kPictureVariable, picture.string()},
                               {kOkFirstVariable, okFirst ? "yes" : "no"},
                               {kDiskVariable, disk ? disk->path().string() : ""}});
        EXPECT_NE(std::find(lines.begin(), lines.end(), "while the picture is read: Preferences wait"), lines.end())
            << testing::PrintToString(lines);
        // On a full disk: the month's save, and OK's save of the preferences.
        const auto told = [&lines](const std::string& start) {
            return std::count_if(lines.begin(), lines.end(),
                                 [&start](const std::string& l) { return l.starts_with("message: " + start); });
        };
        EXPECT_EQ(told(todaysMonthTitle() + " could not be saved."), fullDisk ? 1 : 0) << testing::PrintToString(lines);
        EXPECT_EQ(told("Unable to access file -->Alice Prefs.prf"), fullDisk && okFirst ? 1 : 0)
            << testing::PrintToString(lines);
        EXPECT_EQ(told(""), (fullDisk ? 1 : 0) + (fullDisk && okFirst ? 1 : 0)) << testing::PrintToString(lines);
        EXPECT_EQ(savedEntry(), kEntry);
        const std::vector<std::string> prefs = savedPrefs();
        ASSERT_EQ(prefs.size(), UserPrefsFile::defaultRecords().size());
        EXPECT_EQ(prefs[7], "true\x01" + picture.string());
        EXPECT_EQ(prefs[1] == "14", okFirst) << prefs[1];
    }
}

// An event loop that ends without Quit (the session ending) saves what Quit saves, without
// waiting for the Preferences' picture: the names typed in Translations are taken, the month is
// saved under its new name, and the calendar's preferences with the window's size.
TEST_F(QuitInARun, AnEventLoopEndedWithoutQuitSavesWhilePreferencesReadAPicture)
{
    const fs::path picture = home() / "chosen.png";
    QImage green(64, 32, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(QString::fromStdString(picture.string()), "PNG"));
    prepareAlice();

    const std::vector<std::string> lines =
        program_.runToEnd("event loop ended while Preferences read a picture", {{kPictureVariable, picture.string()}});
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("message:"); }),
              0)
        << testing::PrintToString(lines);
    const std::string renamed = "Renamed " + std::to_string(QDate::currentDate().year()) + ".tib";
    const auto month = MonthFile::decode(readFile(dataFolderPath() / "Alice" / renamed));
    ASSERT_TRUE(month && !month->days.empty()) << "no month file " << renamed;
    EXPECT_EQ(month->days[0].text, kEntry);
    const std::vector<std::string> prefs = savedPrefs();
    ASSERT_FALSE(prefs.empty());
    EXPECT_TRUE(prefs[0].starts_with("false\x01" "600\x01" "400\x01")) << testing::PrintToString(prefs[0]);
}

// A window that refuses to close calls the quit off; the next Ctrl+Q quits.
TEST_F(QuitInARun, AQuitCalledOffLeavesQuitWorking)
{
    prepareAlice();
    const std::vector<std::string> lines = program_.runToEnd("quit called off by a busy window");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "the window: shown, the entry kept"), lines.end())
        << testing::PrintToString(lines);
    EXPECT_EQ(savedEntry(), kEntry);
}
