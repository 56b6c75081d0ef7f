// Quit and the calendar window's close box in the program's own run, where a quit really ends
// the process: they stop while the shown month cannot be saved (a real full disk) and go on once
// it can; a quit that is stopped or called off leaves the next one working; and Preferences
// still reading a picture are waited for.

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/app.h"
#include "app/application.h"
#include "calendar/calendar_class.h"
#include "calendar/month_file.h"
#include "calendar/user_prefs_file.h"
#include "controls/number_field.h"
#include "framework/qt_services.h"
#include "settings/option_win.h"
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

// Preferences get a picture chosen, with the day text size changed; while the picture is read,
// Ctrl+Q (after OK, when the test asks for it). Then the read ends.
const bool kQuitWhilePreferencesReadAPicture = registerProgramScript("quit while Preferences read a picture", [] {
    static HeldPictureReads held;
    class ChoosesThePicture : public QtServices {
    public:
        std::optional<std::string> openFile(const std::string&) override { return variable(kPictureVariable); }
    };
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
             if (variable(kOkFirstVariable) == "yes")
                 QTest::mouseClick(preferences->OkButton, Qt::LeftButton);
             pressCtrlQ(preferences);
             const bool waiting = OptionWin::existing() == preferences && preferences->isVisible();
             sayToTheTest(std::string("while the picture is read: Preferences ") + (waiting ? "wait" : "gone"));
             held.release();
         }},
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

// Ctrl+Q while the Preferences read a chosen picture waits for it: the Preferences take it as
// their close box (or OK, when pressed first) does, and then the quit goes on and saves.
TEST_F(QuitInARun, AQuitWaitsForPreferencesReadingAPicture)
{
    const fs::path picture = home() / "chosen.png";
    QImage green(64, 32, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(QString::fromStdString(picture.string()), "PNG"));
    for (const bool okFirst : {false, true}) {
        SCOPED_TRACE(okFirst ? "OK, then Ctrl+Q" : "Ctrl+Q");
        fs::remove_all(dataFolderPath());
        prepareAlice();

        const std::vector<std::string> lines = program_.runToEnd(
            "quit while Preferences read a picture",
            {{kPictureVariable, picture.string()}, {kOkFirstVariable, okFirst ? "yes" : "no"}});
        EXPECT_NE(std::find(lines.begin(), lines.end(), "while the picture is read: Preferences wait"), lines.end())
            << testing::PrintToString(lines);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("message:"); }),
                  0);
        EXPECT_EQ(savedEntry(), kEntry);
        const std::vector<std::string> prefs = savedPrefs();
        ASSERT_EQ(prefs.size(), UserPrefsFile::defaultRecords().size());
        EXPECT_EQ(prefs[7], "true\x01" + picture.string());
        EXPECT_EQ(prefs[1] == "14", okFirst) << prefs[1];
    }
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
