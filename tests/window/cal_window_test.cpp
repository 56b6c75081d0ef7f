/*
 * Checks the calendar window as a whole: when the application hands out the same window or a new
 * one, what a window holds with and without a calendar, where its page setup comes from, what
 * closing saves, and how content size and position reach the grid. Results are read from the
 * grid's public fields, from widgets looked up by name and from files on disk. A window made after
 * a calendar has its menu and page setup at once; one made earlier gets them when a calendar, its
 * preferences and the month have been loaded. A window object outlives its own close(), so the
 * tests that close one also delete it.
 */
#include <QCheckBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "controls/menu_items.h"
#include "framework/menu_registry.h"
#include "framework/printer_setup.h"
#include "print/print_what_window.h"
#include "window/grid_view.h"
#include "window_test.h"
#include "support/hang_guard.h"

namespace {

// A null menu gives an empty list, so a missing menu fails the comparison with kRows instead of
// crashing the test.
std::vector<std::string> rowsOf(const QMenu* menu)
{
    std::vector<std::string> rows;
    if (menu) {
        for (const QAction* a : menu->actions())
            rows.push_back(a->text().toStdString());
    }
    return rows;
}

// Compared as a whole list, so a row that is added, dropped or moved fails the test.
const std::vector<std::string> kRows = {"Quick Flag", "Deflag", "Edit Date", "Change Month", "Edit Special"};

// Whether the print options that the window's Print command opens start fitted to the page.
bool printOptionsFit(CalWindow& w)
{
    w.show();
    // The ASSERT_ macros need a function that returns void, so this helper uses EXPECT_ and guards
    // the pointer by hand below; a missing window then counts as not fitted.
    EXPECT_TRUE(menus::trigger(cmd::FilePrint));
    PrintWhatWindow* d = PrintWhatWindow::existing();
    EXPECT_NE(d, nullptr);
    const bool fit = d && d->forcefitCheck->isChecked();
    delete d;
    return fit;
}

} // namespace

// The accessor returns the same window while it is open, shown or not, and a blank new one after
// it has closed.
TEST_F(WindowTest, AccessorKeepsOneWindowUntilItCloses)
{
    makeCalendar("Anna");
    CalWindow& first = app().calWindow();
    EXPECT_EQ(&app().calWindow(), &first);
    EXPECT_FALSE(first.isVisible());
    first.loadShownMonth();
    // The loaded month and this flag leave marks in the first window that the loop below would
    // find if the second one had inherited them.
    first.grid().flag(3, "255-0-0");
    first.show();
    first.close();
    CalWindow& second = app().calWindow();
    EXPECT_NE(&second, &first);
    EXPECT_FALSE(second.isVisible());
    for (std::size_t i = 1; i <= 42; ++i) {
        EXPECT_TRUE(second.grid().StaticText1[i].Text.empty());
        EXPECT_FALSE(second.grid().hasFlag[i]);
    }
    // Deleted only now: while the first window lives, no other object can have its address, so the
    // EXPECT_NE above really tells two windows apart.
    delete &first;
}

TEST_F(WindowTest, OpeningWithACalendar)
{
    makeCalendar("Anna");
    CalWindow& w = app().calWindow();
    EXPECT_EQ(rowsOf(named<QMenu>(w, "conMenu")), kRows);
    ASSERT_TRUE(w.pageSetup());
    EXPECT_EQ(w.contentGeometry().topLeft(), QPoint(8, 50));
    EXPECT_EQ(w.grid().whereToEnd, 34); // five rows until a month is loaded
    EXPECT_EQ(w.grid().printDateSquareLimit, 35);
    EXPECT_EQ(w.pressState().doubleClickTime, fake().doubleClick);
    EXPECT_EQ(app().prefs.currentFontSize, 10); // the default preferences were applied
    EXPECT_EQ(w.contentGeometry().size(), QSize(625, 443));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Both the height and the top of the free area count: for a free area 800 high that starts at
    // 0 the limit is 793, and one that starts at 20 and is 780 high gives 753.
    EXPECT_EQ(named<GridView>(w, "calendarGrid")->maximumHeight(), available.height() - available.top() - 7);
    // The date info viewer starts closed, out of sight.
    EXPECT_EQ(named<QWidget>(w, "dateInfoCanvas")->pos(), QPoint(-500, -500));
    EXPECT_EQ(named<QPushButton>(w, "editButton")->pos(), QPoint(-500, -500));
    EXPECT_EQ(named<QScrollBar>(w, "dateInfoScrollBar")->pos(), QPoint(-500, -500));
    EXPECT_EQ(named<QPushButton>(w, "editButton")->text(), "Edit");
    EXPECT_TRUE(printOptionsFit(w));
}

TEST_F(WindowTest, WindowMadeBeforeACalendarGetsItsRowsWhenOneOpens)
{
    CalWindow& w = app().calWindow(); // no calendar yet
    EXPECT_FALSE(w.pageSetup());
    EXPECT_EQ(named<QMenu>(w, "conMenu"), nullptr);
    // 28 is four rows of seven squares, against the 35 of a window opened with a calendar.
    EXPECT_EQ(w.grid().printDateSquareLimit, 28); // still laid out
    EXPECT_FALSE(std::filesystem::exists(dataFolderPath() / "Prefs.prf"));

    makeCalendar("Anna");
    app().readPrefs();
    w.loadShownMonth();
    EXPECT_TRUE(w.pageSetup());
    EXPECT_EQ(rowsOf(named<QMenu>(w, "conMenu")), kRows);
    // January 2024 starts on a Monday, the second column, so day 1 is in cell 2.
    EXPECT_EQ(w.grid().StaticText1[2].Text, "1\n");
    EXPECT_FALSE(printOptionsFit(w)); // fitted only when opened with a calendar
}

TEST_F(WindowTest, PageSetupFromTheGlobalPreferences)
{
    // Letter tells a stored setup from the default one: the last row falls back to PrinterSetup()
    // and expects another page size.
    PrinterSetup letterLandscape;
    letterLandscape.pageLayout.setPageSize(QPageSize(QPageSize::Letter));
    letterLandscape.pageLayout.setOrientation(QPageLayout::Landscape);
    const std::string setup = letterLandscape.SetupString();
    // "#&%" separates the fields of the global file, so a setup containing it would be split in
    // the wrong place.
    EXPECT_EQ(setup.find("#&%"), std::string::npos);

    const auto global = preferencesPath() / "Tibbet Prefs.pref";
    const auto legacy = preferencesPath() / "Tibbet Prefs";
    const struct {
        const char* name;
        std::string globalBytes; // empty: no GlobalPrefsFile
        std::string legacyBytes;
        bool openDefault;
        std::string expectedGlobal;
        bool letter;
    } rows[] = {
        {"global file wins", setup + "#&%1#&%Anna", "junk", false, setup + "#&%1#&%Anna", true},
        {"global without separator", setup, "", false, setup, true},
        {"legacy text migrates", "", setup, true, setup + "#&%1#&%Anna", true},
        {"legacy prefs fields split at NUL", "", setup + std::string(1, '\0') + "1" + std::string(1, '\0') + "Anna",
         false, setup + "#&%", true},
        {"legacy foreign setup gives the default", "", "\x01\x02#&%binary", false, PrinterSetup().SetupString() + "#&%",
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Both files go first, or the global file written for one row would win over the next
        // row's legacy file.
        std::filesystem::remove(global);
        std::filesystem::remove(legacy);
        if (!r.globalBytes.empty())
            writeFile(global, r.globalBytes);
        if (!r.legacyBytes.empty())
            writeFile(legacy, r.legacyBytes);
        // A migrated file takes its last two fields from these settings: true gives "1" and
        // "Anna", false gives just the setup and one separator, even where the legacy bytes hold
        // "1" and "Anna" themselves.
        app().calendar.openDefaultUser = r.openDefault;
        app().calendar.defaultUser = "Anna";
        makeCalendar("Anna");
        CalWindow& w = app().calWindow();
        ASSERT_TRUE(w.pageSetup());
        EXPECT_EQ(w.pageSetup()->pageLayout.pageSize().id() == QPageSize::Letter, r.letter);
        EXPECT_EQ(readFile(global), r.expectedGlobal);
        if (!r.legacyBytes.empty()) {
            EXPECT_EQ(readFile(legacy), r.legacyBytes); // left as it was
        }
        // Without this the accessor would hand the same window to the next row, and the files
        // would not be read again.
        delete &w;
    }
}

TEST_F(WindowTest, ClosingSavesTheVisibleCalendarOnly)
{
    CalWindow& w = openCalendar("Anna");
    // Removed so that a file found later can only come from the close under test.
    std::filesystem::remove(prefsPath("Anna"));
    w.hide();
    w.Event_Close(); // hidden: nothing
    EXPECT_FALSE(std::filesystem::exists(prefsPath("Anna")));

    w.show();
    app().calendar.user = kProtectedUser;
    w.Event_Close();
    EXPECT_FALSE(std::filesystem::exists(prefsPath("Anna")));

    app().calendar.user = "Anna";
    w.setContentSize(500, 380);
    w.close();
    EXPECT_TRUE(std::filesystem::exists(prefsPath("Anna")));
    const std::string saved = readFile(prefsPath("Anna"));
    // The first byte is the length of the record after it, so the inner substr cuts that record
    // out. Its start is 5 + 1 + 3 + 1 + 3 = 13 characters. The literal is in pieces because a hex
    // escape takes in every hex digit that follows, and "\x01500" would be a single escape.
    EXPECT_EQ(saved.substr(1, saved[0]).substr(0, 13), "false\x01" "500\x01" "380");
    delete &w;
}

TEST_F(WindowTest, ClosingRemakesAVanishedCalendarFolder)
{
    CalWindow& w = openCalendar("Anna");
    w.show();
    std::filesystem::remove_all(dataFolderPath());
    w.close();
    EXPECT_TRUE(std::filesystem::exists(prefsPath("Anna")));
    EXPECT_TRUE(fake().messages.empty());
    delete &w;
}

TEST_F(WindowTest, ContentGeometryRoundTripsWithoutCreeping)
{
    CalWindow& w = openCalendar("Anna");
    for (bool shown : {false, true}) {
        if (shown)
            w.show();
        w.setContentSize(610, 420);
        w.setContentPosition(40, 60);
        // Writing back what was just read must change nothing; an offset between frame and content
        // would add up with each round.
        for (int round = 0; round < 3; ++round) {
            const QRect g = w.contentGeometry();
            w.setContentSize(g.width(), g.height());
            w.setContentPosition(g.left(), g.top());
        }
        EXPECT_EQ(w.contentGeometry(), QRect(40, 60, 610, 420)) << shown;
        EXPECT_EQ(w.contentGeometry().width(), 610);
        EXPECT_EQ(w.grid().Vert[7].X1, 610);
    }
}

// The menu bar lies above the content area: a new window shows its whole 625 by 443 grid once
// it is on screen.
TEST_F(WindowTest, ShownWindowKeepsItsContentSizeBelowTheMenuBar)
{
    CalWindow& w = openCalendar("Anna");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kHangGuardMs));
    ASSERT_NE(w.menuWidget(), nullptr);
    // The grid starts below the menu bar, yet keeps the full content size.
    EXPECT_GT(named<GridView>(w, "calendarGrid")->y(), 0);
    EXPECT_EQ(named<GridView>(w, "calendarGrid")->size(), QSize(625, 443));
    EXPECT_EQ(w.contentGeometry().size(), QSize(625, 443));
    EXPECT_EQ(w.grid().Horz[6].Y1, 443); // January 2024: five rows share the whole height
}

TEST_F(WindowTest, SizeAndPositionAreKeptUsable)
{
    CalWindow& w = openCalendar("Anna");
    // Both values are under the minimum and are raised to 320 by 240, the negative one too.
    w.setContentSize(10, -5);
    EXPECT_EQ(w.contentGeometry().size(), QSize(320, 240));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Only the top left corner has to stay on the screen; the rest of the window may reach past
    // its edge.
    w.setContentPosition(-4000, 90000);
    EXPECT_TRUE(available.contains(w.contentGeometry().topLeft())) << w.contentGeometry().x();
    w.setContentPosition(100000, -100000);
    EXPECT_TRUE(available.contains(w.contentGeometry().topLeft()));
}

TEST_F(WindowTest, ResizeLaysTheGridOut)
{
    CalWindow& w = openCalendar("Anna");
    w.show();
    w.setContentSize(700, 675);
    EXPECT_EQ(w.grid().Vert[1].X1, 100);
    EXPECT_EQ(w.grid().Horz[2].Y1, 195); // January 2024: five rows

    w.grid().setPrintLayout(PrintLayout{700, 0, false, true});
    // Setting the size the window already has would cause no resize, so it goes one pixel up and
    // back to have the grid laid out with the new print layout.
    w.setContentSize(700, 676);
    w.setContentSize(700, 675);
    EXPECT_EQ(w.grid().Vert[0].X1, -3500);
    EXPECT_EQ(w.grid().Vert[1].X1, 0);
    EXPECT_EQ(w.grid().Vert[7].X1, 3500);
}

TEST_F(WindowTest, SavingDoesNothingWhilePrinting)
{
    CalWindow& w = openCalendar("Anna");
    w.grid().printingNow = true;
    // The skipped save still reports success, so the proof that nothing was written is that no
    // month file exists.
    EXPECT_TRUE(w.saveShownMonth());
    for (const auto& entry : std::filesystem::directory_iterator(dataFolderPath() / "Anna"))
        EXPECT_NE(entry.path().extension(), ".tib");
}
