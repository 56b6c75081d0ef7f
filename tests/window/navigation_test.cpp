// Moving between months with the arrow keys and the month buttons: the shown month is saved
// before each move, the next month is loaded from its file, and years stay within 1..9999.

#include <chrono>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "month_fixture.h"
#include "window/month_buttons.h"
#include "support/hang_guard.h"

namespace {

class Navigation : public MonthWindowTest {
protected:
    // A press or release of the left button at the centre of a rectangle of the grid view,
    // delivered to the window as the window system would.
    static void mouse(CalWindow& w, bool press, const QRect& r)
    {
        const QPoint at = named<GridView>(w, "calendarGrid")->mapTo(&w, r.center());
        if (press)
            QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, at);
    }

    std::set<std::string> monthFilesOf(const std::string& user) const
    {
        std::set<std::string> names = filesIn(dataFolderPath() / user);
        std::erase_if(names, [](const std::string& n) { return !n.ends_with(".tib"); });
        return names;
    }
};

struct KeyStep {
    const char* name;
    int month, year;
    Qt::Key key;
    int toMonth, toYear;
};

const KeyStep kKeySteps[] = {
    {"left in January", 1, 2024, Qt::Key_Left, 12, 2023},
    {"left in March", 3, 2024, Qt::Key_Left, 2, 2024},
    {"right in December", 12, 2023, Qt::Key_Right, 1, 2024},
    {"right in June", 6, 2024, Qt::Key_Right, 7, 2024},
    {"up in January", 1, 2024, Qt::Key_Up, 1, 2025},
    {"up in December", 12, 2024, Qt::Key_Up, 12, 2025},
    {"down in December", 12, 2024, Qt::Key_Down, 12, 2023},
    {"down in January", 1, 2024, Qt::Key_Down, 1, 2023},
};

} // namespace

TEST_F(Navigation, ArrowKeysSaveTheShownMonthAndLoadTheNext)
{
    CalWindow& w = showCalendar("Anna", 2024, 1);
    for (const KeyStep& row : kKeySteps) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(app().changeMonth(row.month, row.year, w.grid()));
        CalendarClass target;
        target.year = row.toYear;
        target.month = row.toMonth;
        const std::string targetName = target.convertMonthToString() + " " + std::to_string(row.toYear) + ".tib";
        writeFile(monthPath("Anna", targetName), monthBytes("Anna", row.toYear, row.toMonth, {{7, "from its file"}}));
        changeDay(w, 5, "typed before the move");
        const std::string shownName = w.grid().monthTitle() + ".tib";

        QTest::keyClick(named<GridView>(w, "calendarGrid"), row.key); // the view passes keys on to its window

        const auto saved = readMonth(monthPath("Anna", shownName));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->days[4].text, "5\rtyped before the move");
        EXPECT_EQ(shownMonth(), std::make_pair(row.toMonth, row.toYear));
        EXPECT_EQ(entry(w, 7), "from its file");
        EXPECT_EQ(entry(w, 5), "");
        EXPECT_EQ(w.grid().monthTitle(), targetName.substr(0, targetName.size() - 4));
    }
    EXPECT_EQ(fake().beeps, 0);
    EXPECT_TRUE(fake().messages.empty());
}

// Months with no file and nothing typed into them have nothing to save, going in or coming back.
TEST_F(Navigation, BrowsingMonthsWithoutFilesWritesNothing)
{
    const std::string march = monthBytes("Anna", 2024, 3, {{7, "kept"}});
    writeFile(monthPath("Anna", "March 2024.tib"), march);
    CalWindow& w = showCalendar("Anna", 2024, 3);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left})
        QTest::keyClick(named<GridView>(w, "calendarGrid"), key);
    EXPECT_EQ(entry(w, 7), "kept");
    EXPECT_EQ(monthFilesOf("Anna"), std::set<std::string>{"March 2024.tib"});
    EXPECT_EQ(readFile(monthPath("Anna", "March 2024.tib")), march);
}

TEST_F(Navigation, OtherKeysChangeNothing)
{
    CalWindow& w = showCalendar("Anna", 2024, 5);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(named<GridView>(w, "calendarGrid"), key);
    EXPECT_EQ(shownMonth(), std::make_pair(5, 2024));
    EXPECT_TRUE(monthFilesOf("Anna").empty());
    // The handler leaves every key to the window's default handling.
    for (const auto& [key, text] : {std::pair(Qt::Key_A, "a"), std::pair(Qt::Key_Right, "")}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(&w, &press);
        EXPECT_FALSE(press.isAccepted()) << text;
    }
    EXPECT_EQ(shownMonth(), std::make_pair(6, 2024));
}

TEST_F(Navigation, StepsBeyondYearsOneAndNineThousandNineHundredNinetyNineBeepAndStay)
{
    struct Row {
        int month, year;
        Qt::Key key;
    };
    const Row rows[] = {{12, 9999, Qt::Key_Right}, {1, 1, Qt::Key_Left}, {6, 9999, Qt::Key_Up}, {6, 1, Qt::Key_Down}};
    CalWindow& w = showCalendar("Anna", 2024, 1);
    int beeps = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.month) + "/" + std::to_string(row.year));
        ASSERT_TRUE(app().changeMonth(row.month, row.year, w.grid()));
        QTest::keyClick(named<GridView>(w, "calendarGrid"), row.key);
        EXPECT_EQ(fake().beeps, ++beeps);
        EXPECT_EQ(shownMonth(), std::make_pair(row.month, row.year));
    }
    // A refused step writes nothing either.
    EXPECT_TRUE(monthFilesOf("Anna").empty());
}

TEST_F(Navigation, AMonthWhoseSaveFailedIsNotLeft)
{
    CalWindow& w = showCalendar("Anna", 2024, 3);
    // A folder where the month file belongs: the save cannot replace it.
    std::filesystem::create_directories(monthPath("Anna", "March 2024.tib"));
    changeDay(w, 2, "only copy");

    QTest::keyClick(named<GridView>(w, "calendarGrid"), Qt::Key_Right);
    mouse(w, true, w.forwardButtonCanvas());
    mouse(w, false, w.forwardButtonCanvas());

    EXPECT_EQ(shownMonth(), std::make_pair(3, 2024));
    EXPECT_EQ(entry(w, 2), "only copy");
    ASSERT_EQ(fake().messages.size(), 2u);
    EXPECT_TRUE(fake().messages[0].starts_with("March 2024 could not be saved."));
    EXPECT_FALSE(named<QTimer>(w, "monthStepTimer") && named<QTimer>(w, "monthStepTimer")->isActive());
}

TEST_F(Navigation, PressingAButtonSavesOnceAndHoldingItOnlyLoads)
{
    CalWindow& w = showCalendar("Anna", 2024, 3);
    writeFile(monthPath("Anna", "January 2024.tib"), monthBytes("Anna", 2024, 1, {{9, "january"}}));
    changeDay(w, 1, "march");

    mouse(w, true, w.backButtonCanvas());
    EXPECT_EQ(shownMonth(), std::make_pair(2, 2024)); // the first step comes with the press
    EXPECT_EQ(w.monthButtonFace(MonthButton::Back), monthButtonPicture(MonthButton::Back, true));
    EXPECT_EQ(w.monthButtonFace(MonthButton::Forward), monthButtonPicture(MonthButton::Forward, false));
    ASSERT_TRUE(named<QTimer>(w, "monthStepTimer"));
    EXPECT_TRUE(named<QTimer>(w, "monthStepTimer")->isActive());
    EXPECT_EQ(named<QTimer>(w, "monthStepTimer")->interval(), 250);

    // What the repeat timer does at each tick while the button stays down.
    fire(named<QTimer>(w, "monthStepTimer"));
    EXPECT_EQ(shownMonth(), std::make_pair(1, 2024));
    EXPECT_EQ(entry(w, 9), "january");
    fire(named<QTimer>(w, "monthStepTimer"));
    EXPECT_EQ(shownMonth(), std::make_pair(12, 2023));

    mouse(w, false, w.backButtonCanvas());
    EXPECT_FALSE(named<QTimer>(w, "monthStepTimer")->isActive());
    EXPECT_EQ(w.monthButtonFace(MonthButton::Back), monthButtonPicture(MonthButton::Back, false));
    EXPECT_EQ(shownMonth(), std::make_pair(12, 2023));

    // Only the month the press left was written; the months passed over were not.
    EXPECT_EQ(monthFilesOf("Anna"), (std::set<std::string>{"March 2024.tib", "January 2024.tib"}));
    EXPECT_EQ(readMonth(monthPath("Anna", "March 2024.tib"))->days[0].text, "1\rmarch");

    // The forward button the same way, from the month shown.
    changeDay(w, 24, "december");
    mouse(w, true, w.forwardButtonCanvas());
    mouse(w, false, w.forwardButtonCanvas());
    EXPECT_EQ(shownMonth(), std::make_pair(1, 2024));
    EXPECT_EQ(readMonth(monthPath("Anna", "December 2023.tib"))->days[23].text, "24\rdecember");
    EXPECT_EQ(w.monthButtonFace(MonthButton::Forward), monthButtonPicture(MonthButton::Forward, false));
}

TEST_F(Navigation, AHeldButtonStepsEveryQuarterSecondUntilReleased)
{
    CalWindow& w = showCalendar("Anna", 2024, 6);
    mouse(w, true, w.forwardButtonCanvas());
    EXPECT_EQ(shownMonth(), std::make_pair(7, 2024));
    EXPECT_TRUE(QTest::qWaitFor([] { return app().calendar.date->month >= 9; }, kHangGuardMs)) << "waited for two steps";
    mouse(w, false, w.forwardButtonCanvas());
    const auto released = shownMonth();
    QTest::qWait(600);
    EXPECT_EQ(shownMonth(), released);
}

TEST_F(Navigation, APressBesideTheButtonsDoesNotStep)
{
    CalWindow& w = showCalendar("Anna", 2024, 6);
    for (const QRect& r : {w.monthNameCanvas(), QRect(w.backButtonCanvas().topRight() + QPoint(2, 0), QSize(2, 2))}) {
        mouse(w, true, r);
        mouse(w, false, r);
    }
    EXPECT_EQ(shownMonth(), std::make_pair(6, 2024));
    EXPECT_TRUE(monthFilesOf("Anna").empty());
}

TEST_F(Navigation, AReleaseThatAnotherWindowTookEndsTheHold)
{
    CalWindow& w = showCalendar("Anna", 2024, 6);
    mouse(w, true, w.forwardButtonCanvas());
    // The test makes the ticks: one of the timer's own could come before the release.
    named<QTimer>(w, "monthStepTimer")->setInterval(std::chrono::hours(1));
    // A message box shown by a step can take the release away from the button.
    QWidget box;
    box.resize(100, 100);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, kHangGuardMs));
    QTest::mouseRelease(box.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));

    fire(named<QTimer>(w, "monthStepTimer"));
    EXPECT_EQ(shownMonth(), std::make_pair(7, 2024));
    EXPECT_FALSE(named<QTimer>(w, "monthStepTimer")->isActive());
    EXPECT_EQ(w.monthButtonFace(MonthButton::Forward), monthButtonPicture(MonthButton::Forward, false));
}
