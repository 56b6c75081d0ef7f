/*
 * Drives the visible calendar window with mouse and keyboard input and checks which day Edit Date
 * opens on, what the contextual menu's rows do and what ends up in the month file. The fixture's
 * click helpers send presses to the native window, so Qt picks the widget under the pointer, and
 * then settle, so that pending events and deletions are done before a result is read. Time is set
 * by hand: a press carries a tick of the fake services, and the double-click timer is fired or
 * shortened by the test, so the speed of the machine does not decide a result. Press state,
 * preferences and an open editor outlast a table row, so the loops reset what the next row depends
 * on.
 */
#include <QContextMenuEvent>
#include <QCursor>
#include <QTimer>

#include "cell_input_fixture.h"
#include "editing/edit_special.h"
#include "window/change_dialog.h"
#include "support/hang_guard.h"

namespace {

// One step of a double-click script: a press on day 15 at a tick, the end of the double-click
// timer's period, or the window losing the focus to another window.
struct Step {
    enum Kind { Press, TimerEnds, Deactivate } kind;
    // Read for Press alone; the other two kinds leave it 0.
    std::int64_t tick = 0;
};

Step press(std::int64_t tick) { return {Step::Press, tick}; }
const Step kTimerEnds{Step::TimerEnds};
const Step kDeactivate{Step::Deactivate};

} // namespace

TEST_F(CellInputTest, DoubleClickOpensEditDateWithinTheInterval)
{
    // fake().doubleClick is 30 ticks.
    struct Row {
        const char* name;
        std::vector<Step> steps;
        bool opens;
    };
    // The gap must be smaller than 30: 29 makes a pair, 30 does not. In the fourth row the press
    // at 1100 is late and starts the timer, 1110 counts as a first press, and the timer's end
    // wipes it, so 1115 stands alone although only 5 ticks have passed. In the last row the
    // presses are 20 ticks apart on either side of the largest signed 32-bit number, where a
    // narrower counter would wrap.
    const std::vector<Row> rows = {
        {"second press within the interval", {press(1000), press(1029)}, true},
        {"second press one interval later", {press(1000), press(1030)}, false},
        {"a late press ends the pair; the next two make one", {press(1000), press(1100), kTimerEnds, press(2000), press(2010)}, true},
        {"the timer clears a press made while it ran", {press(1000), press(1100), press(1110), kTimerEnds, press(1115)}, false},
        {"deactivation clears a first press", {press(1000), kDeactivate, press(1010)}, false},
        {"after deactivation a new pair opens", {press(1000), kDeactivate, press(1010), press(1020)}, true},
        {"ticks beyond 32 bits", {press(0x7fffffffLL - 10), press(0x7fffffffLL + 10)}, true},
    };
    // The window that takes the focus in the Deactivate steps.
    QWidget other;
    other.resize(100, 100);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Ends any pending press of the row before. The ticks start near 1000 again in nearly each
        // row, so a leftover press could otherwise pair up with a new one.
        fire(named<QTimer>(w(), "dblClkTimer"));
        for (const Step& step : row.steps) {
            switch (step.kind) {
            case Step::Press:
                clickAt(step.tick, centreOfDay(15));
                break;
            case Step::TimerEnds:
                // A TimerEnds step makes sense only if a late press has started the timer, so that
                // is checked before it is fired.
                EXPECT_TRUE(named<QTimer>(w(), "dblClkTimer")->isActive());
                fire(named<QTimer>(w(), "dblClkTimer"));
                break;
            case Step::Deactivate:
                // Only an active window can be deactivated, so the calendar window is brought to
                // the front, and waited for, before the other one takes over.
                w().activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window, kHangGuardMs));
                other.show();
                other.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&other, kHangGuardMs));
                other.hide();
                break;
            }
        }
        EXPECT_EQ(editedDay(), row.opens ? 15 : 0);
        // An editor left open would count as opened by the next row.
        closeEditDate();
    }
}

// The timer left to run out by itself, through the event loop. It runs an hour while the
// presses are made, so none of them can come after it; only then is it cut to 1 ms.
TEST_F(CellInputTest, TheTimerEndsAPendingPress)
{
    QTimer* timer = named<QTimer>(w(), "dblClkTimer");
    timer->setInterval(std::chrono::hours(1));
    clickAt(1000, centreOfDay(15));
    clickAt(1100, centreOfDay(15)); // late: starts the timer
    ASSERT_TRUE(timer->isActive());
    clickAt(1110, centreOfDay(15)); // a first press again
    // This is the press the timer has to wipe out: it came while the timer ran and counts as the
    // first of a new pair.
    EXPECT_EQ(w().pressState().clickCount, 1);
    ASSERT_TRUE(timer->isActive());
    // Restarts the running timer with the short period, so that its end arrives through the event
    // loop and not through fire().
    timer->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, kHangGuardMs)) << "waited for the timer to stop";
    EXPECT_EQ(w().pressState().clickCount, 0);
    EXPECT_EQ(w().pressState().tickCount, 0);
    // Only 5 ticks after the press at 1110, well inside the interval of 30: Edit Date stays closed
    // only because that press was forgotten.
    clickAt(1115, centreOfDay(15));
    EXPECT_EQ(editedDay(), 0);
}

// Qt hands a widget the second press of a quick pair as a double-click event instead of a
// press: it must count as that second press.
TEST_F(CellInputTest, ARealDoubleClickOpensEditDate)
{
    // Both presses carry this same tick, a gap of 0.
    fake().tickCount = 1000;
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       named<GridView>(w(), "calendarGrid")->mapTo(window, centreOfDay(15)));
    settle();
    EXPECT_EQ(editedDay(), 15);
    // The pair is used up, so a third press would start a new one instead of opening the editor
    // again.
    EXPECT_EQ(w().pressState().clickCount, 0);
}

TEST_F(CellInputTest, ARealDoubleClickOnAMonthButtonStepsOncePerPress)
{
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       named<GridView>(w(), "calendarGrid")->mapTo(window, w().forwardButtonCanvas().center()));
    settle();
    // Two presses from January: 1 + 2 = 3.
    EXPECT_EQ(app().calendar.date->month, 3);
    EXPECT_EQ(app().calendar.date->year, 2024);
    // A timer that was never made passes as well as one that has stopped.
    EXPECT_FALSE(named<QTimer>(w(), "monthStepTimer") && named<QTimer>(w(), "monthStepTimer")->isActive());
}

TEST_F(CellInputTest, ClicksEditByThePreferences)
{
    struct Row {
        const char* name;
        bool singleClick;
        bool viewer;
        QSize window;
        int presses; // within the double-click interval
        int opens;   // the day Edit Date shows, 0 for none
    };
    const std::vector<Row> rows = {
        {"one press, double-click editing", false, false, {625, 443}, 1, 0},
        {"single-click editing", true, false, {625, 443}, 1, 15},
        {"single-click editing wins over the viewer", true, true, {625, 443}, 1, 15},
        {"the viewer on: no double click edits", false, true, {625, 443}, 2, 0},
        {"the viewer on in a window too small for it", false, true, {500, 400}, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app().prefs.singleClickToEdit = row.singleClick;
        app().prefs.dateInfoViewerIsEnabled = row.viewer;
        w().setContentSize(row.window.width(), row.window.height());
        fire(named<QTimer>(w(), "dblClkTimer"));
        // The loop stops once Edit Date is open, so no further press is made behind it. The
        // presses are one tick apart, far inside the interval.
        for (int i = 0; i < row.presses && editedDay() == 0; ++i)
            clickAt(1000 + i, centreOfDay(15));
        EXPECT_EQ(editedDay(), row.opens);
        closeEditDate();
    }
}

TEST_F(CellInputTest, OnlyADayOfTheShownMonthIsEdited)
{
    app().prefs.singleClickToEdit = true;
    // Day d is in cell d + 1, so January fills cells 2 to 32, with cells 1 and 33 as its nearest
    // neighbours. The last point is a single pixel above the cell of day 15.
    const QPoint elsewhere[] = {
        cellRect(1).center(),               // 31 December
        cellRect(33).center(),              // 1 February
        w().monthNameCanvas().center(),     // the title
        QPoint(cellRect(16).center().x(), cellRect(16).top() - 1), // the grid line above day 15
    };
    for (const QPoint& at : elsewhere) {
        click(at);
        EXPECT_EQ(editedDay(), 0) << at.x() << "," << at.y();
    }
    // QRect's bottomRight() is the last pixel inside the rectangle, so the very corner of a cell
    // still belongs to its day.
    click(cellRect(cellOfDay(31)).bottomRight());
    EXPECT_EQ(editedDay(), 31);
}

TEST_F(CellInputTest, AContextualClickOpensTheMenuAndEditsNothing)
{
    // With single-click editing on, a right press treated like a left one would open the editor
    // here.
    app().prefs.singleClickToEdit = true;
    click(centreOfDay(15), Qt::RightButton);
    EXPECT_TRUE(named<QMenu>(w(), "conMenu")->isVisible());
    EXPECT_EQ(editedDay(), 0);
    named<QMenu>(w(), "conMenu")->hide();

    // Between the two presses of a double click it counts for nothing.
    app().prefs.singleClickToEdit = false;
    clickAt(1000, centreOfDay(15));
    // Set directly because clickAt() makes left clicks only.
    fake().tickCount = 1005;
    click(centreOfDay(15), Qt::RightButton);
    // The count and tick are still those of the left press at 1000, so the left press at 1010 is
    // the second of the pair, 10 ticks later.
    EXPECT_EQ(w().pressState().clickCount, 1);
    EXPECT_EQ(w().pressState().tickCount, 1000);
    named<QMenu>(w(), "conMenu")->hide();
    clickAt(1010, centreOfDay(15));
    EXPECT_EQ(editedDay(), 15);
}

TEST_F(CellInputTest, QuickFlagAndDeflagSaveTheMonth)
{
    w().grid().quickFlagColor = "0-0-255";
    // Differs from the flag colour, so the checks after Deflag can tell that the date colour came
    // back.
    app().prefs.currentFontColor = "10-20-30";
    app().prefs.hasCurrentFontcolor = true;
    const std::size_t cell = cellOfDay(15);

    click(centreOfDay(15), Qt::RightButton);
    chooseRow("Quick Flag");
    EXPECT_TRUE(w().grid().hasFlag[cell]);
    EXPECT_EQ(w().grid().flagColor[cell], "0-0-255");
    EXPECT_EQ(dayCell(15).TextColor, QColor(0, 0, 255));
    // savedDay() decodes the file on disk, so this shows that the menu row saved the month and did
    // not just change the grid.
    ASSERT_TRUE(savedDay(15));
    EXPECT_TRUE(savedDay(15)->flagged);
    EXPECT_EQ(savedDay(15)->color, "0-0-255");

    // Flagged already with that colour: nothing changes, and the month is still saved.
    std::filesystem::remove(monthFilePath());
    click(centreOfDay(15), Qt::RightButton);
    chooseRow("Quick Flag");
    ASSERT_TRUE(savedDay(15));
    EXPECT_TRUE(savedDay(15)->flagged);

    click(centreOfDay(15), Qt::RightButton);
    chooseRow("Deflag");
    EXPECT_FALSE(w().grid().hasFlag[cell]);
    EXPECT_EQ(w().grid().flagColor[cell], "");
    EXPECT_EQ(dayCell(15).TextColor, QColor(10, 20, 30));
    ASSERT_TRUE(savedDay(15));
    EXPECT_FALSE(savedDay(15)->flagged);

    // A day with no flag takes the date colour again, and the month is saved.
    std::filesystem::remove(monthFilePath());
    // A colour that neither the preferences nor the flag use, so the change back to the date
    // colour is visible.
    dayCell(15).TextColor = QColor(1, 2, 3);
    click(centreOfDay(15), Qt::RightButton);
    chooseRow("Deflag");
    EXPECT_EQ(dayCell(15).TextColor, QColor(10, 20, 30));
    EXPECT_TRUE(savedDay(15));
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(CellInputTest, RowsOffNoDayOfTheMonth)
{
    // With a colour set, Quick Flag has only the missing day to stop it.
    w().grid().quickFlagColor = "0-0-255";
    const QPoint offMonth[] = {cellRect(1).center(), w().monthNameCanvas().center()};
    for (const QPoint& at : offMonth) {
        for (const char* row : {"Quick Flag", "Deflag", "Edit Date"}) {
            click(at, Qt::RightButton);
            chooseRow(row);
        }
        // Change Month needs no day: its sheet opens wherever the press was.
        click(at, Qt::RightButton);
        chooseRow("Change Month");
        ASSERT_NE(ChangeDialog::existing(), nullptr);
        // The sheet would otherwise still be open when the next clicks are made.
        delete ChangeDialog::existing();
        settle();
        EXPECT_EQ(std::count(w().grid().hasFlag.begin(), w().grid().hasFlag.end(), true), 0);
        EXPECT_FALSE(std::filesystem::exists(monthFilePath()));
        EXPECT_EQ(EditDate::existing(), nullptr);
    }
    // A row whose text matches no command must do nothing. It is triggered directly and no press
    // is needed.
    named<QMenu>(w(), "conMenu")->addAction(QStringLiteral("No Such Row"))->trigger();
    EXPECT_EQ(EditSpecial::existing(), nullptr);
    // Like Change Month, Edit Special opens even when the press was on no day of the month.
    click(cellRect(1).center(), Qt::RightButton);
    chooseRow("Edit Special");
    ASSERT_NE(EditSpecial::existing(), nullptr);
    EXPECT_TRUE(EditSpecial::existing()->isVisible());
}

TEST_F(CellInputTest, EditDateRowOpensTheDayUnderThePress)
{
    click(centreOfDay(9), Qt::RightButton);
    chooseRow("Edit Date");
    EXPECT_EQ(editedDay(), 9);
}

TEST_F(CellInputTest, TheMenuKeyActsWhereThePointerIs)
{
    w().grid().quickFlagColor = "255-0-0";
    QCursor::setPos(named<GridView>(w(), "calendarGrid")->mapToGlobal(centreOfDay(20)));
    // The event's local position is left at (0, 0), far from day 20, so the right day can only be
    // found from the pointer's place on the screen.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QApplication::sendEvent(named<GridView>(w(), "calendarGrid"), &key);
    EXPECT_EQ(w().pressState().position, centreOfDay(20));
    chooseRow("Quick Flag");
    EXPECT_TRUE(w().grid().flagCheck(20));
    EXPECT_TRUE(savedDay(20) && savedDay(20)->flagged);
}

TEST_F(CellInputTest, AMetalWindowFollowsADragFromAnywhere)
{
    for (bool metal : {false, true}) {
        SCOPED_TRACE(metal);
        w().setWindowToMetal(metal);
        // Read after the switch to or from metal, so that only the drag itself is measured.
        const QPoint before = w().pos();
        const QPoint start = centreOfDay(15);
        QTest::mousePress(named<GridView>(w(), "calendarGrid"), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(named<GridView>(w(), "calendarGrid"), start + QPoint(30, 20));
        // Released at the starting point in the grid's own coordinates: once the window has
        // followed the pointer by (30, 20), the pointer is over that same spot of the grid again.
        QTest::mouseRelease(named<GridView>(w(), "calendarGrid"), Qt::LeftButton, Qt::NoModifier, start);
        EXPECT_EQ(w().pos(), metal ? before + QPoint(30, 20) : before);
    }
}

// Whichever way Edit Date opens on a day, what the user types next goes at the end of that
// day's entry, and Return or the keypad's Enter then OK save it on that day alone. From the
// Action menu the day is typed first, then Tab leads into the entry.
TEST_F(CellInputTest, WhatIsTypedAfterOpeningADayGoesIntoItsEntry)
{
    // The keypad's Enter closes Edit Date by itself. Return is text for the entry and adds a line
    // end, so that finish needs a click on OK as well.
    enum Finish { KeypadEnter, ReturnThenOK };
    struct Row {
        const char* name;
        int day;
        std::function<void()> open;
        Finish finish;
    };
    QTimer* doubleClickTimer = named<QTimer>(w(), "dblClkTimer");
    // Two presses ten ticks apart, from a fresh start of the double-click timer.
    const auto doubleClick = [&](int tick, int day) {
        // tick and day are copied because the inner lambda runs after doubleClick has returned;
        // the rest are locals of the test, which are still alive then.
        return [&, tick, day] {
            fire(doubleClickTimer);
            clickAt(tick, centreOfDay(day));
            clickAt(tick + 10, centreOfDay(day));
        };
    };
    // Each row uses a day of its own, so an entry saved on the day of an earlier row would show
    // up.
    const std::vector<Row> rows = {
        {"double click", 1, doubleClick(1000, 1), KeypadEnter},
        {"double click, then Return", 8, doubleClick(2000, 8), ReturnThenOK},
        {"single click where chosen", 2,
         [&] {
             app().prefs.singleClickToEdit = true;
             click(centreOfDay(2));
         },
         ReturnThenOK},
        {"the contextual menu's Edit Date", 3,
         [&] {
             click(centreOfDay(3), Qt::RightButton);
             chooseRow("Edit Date");
         },
         KeypadEnter},
        {"the date info viewer's Edit", 4,
         [&] {
             app().prefs.dateInfoViewerIsEnabled = true;
             // The press on the day comes first: it opens the viewer, whose Edit button stays out
             // of sight while the viewer is closed.
             click(centreOfDay(4));
             click(named<QPushButton>(w(), "editButton")->geometry().center());
         },
         ReturnThenOK},
        {"Ctrl+I, the day, Tab", 5,
         [&] {
             w().activateWindow();
             // A failed ASSERT_ in here leaves only this lambda; the checks after row.open() then
             // end the test.
             ASSERT_TRUE(QTest::qWaitForWindowActive(w().windowHandle(), kHangGuardMs))
                 << "the calendar window never came to the front";
             QTest::keyClick(w().windowHandle(), Qt::Key_I, Qt::ControlModifier);
             const EditDate* editor = EditDate::existing();
             ASSERT_TRUE(editor && QTest::qWaitForWindowActive(editor->windowHandle(), kHangGuardMs))
                 << "Edit Date never came to the front";
             QTest::keyClick(editor->windowHandle(), '5');
             QTest::keyClick(editor->windowHandle(), Qt::Key_Tab);
         },
         KeypadEnter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Two of the rows switch these on, so they are reset before each row opens its day.
        app().prefs.singleClickToEdit = false;
        app().prefs.dateInfoViewerIsEnabled = false;
        // Each day gets the same entry, ending in a space: typing at its end gives "Concert 3
        // tickets", while typing at another place, or over a selection, gives something else.
        for (int d = 1; d <= 31; ++d)
            dayCell(d).Text = std::to_string(d) + "\nConcert ";
        // A file from the row before could otherwise pass for this row's save.
        std::filesystem::remove(monthFilePath());

        row.open();
        const EditDate* editor = EditDate::existing();
        ASSERT_TRUE(editor && editor->isVisible()) << "Edit Date did not open";
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor->windowHandle(), kHangGuardMs)) << "Edit Date never came to the front";
        // Keys as the window system hands them: to the window in front, whichever field has the focus.
        for (const char c : std::string("3 tickets"))
            QTest::keyClick(editor->windowHandle(), c);
        if (row.finish == KeypadEnter) {
            QTest::keyClick(editor->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            QTest::keyClick(editor->windowHandle(), Qt::Key_Return);
            // Checked again because a Return that closed the editor would leave no OK button to
            // click; the text comparison below then reports the missing line end.
            if (EditDate::existing())
                QTest::mouseClick(EditDate::existing()->ok, Qt::LeftButton);
        }
        settle();
        // An editor still open is reported and deleted, and the loop goes on, so one failing row
        // does not upset the next.
        if (EditDate* left = EditDate::existing()) {
            ADD_FAILURE() << "Edit Date stayed open on day \"" << left->dayfield->text().toStdString() << "\"";
            delete left;
            settle();
            continue;
        }

        // For day 8, finished with Return, this is "8\rConcert 3 tickets\r"; for day 1, finished
        // with Enter, "1\rConcert 3 tickets". The edited day comes back with \r line ends.
        const std::string expected =
            std::to_string(row.day) + "\rConcert 3 tickets" + (row.finish == ReturnThenOK ? "\r" : "");
        if (!savedDay(row.day)) {
            ADD_FAILURE() << "no month file";
            continue;
        }
        EXPECT_EQ(savedDay(row.day)->text, expected);
        for (int d = 1; d <= 31; ++d) {
            if (d != row.day) {
                // The other days keep the \n they were filled with, so a day that had gone through
                // the editor would differ even if its words were the same.
                EXPECT_EQ(savedDay(d)->text, std::to_string(d) + "\nConcert ") << "day " << d;
            }
        }
    }
}
