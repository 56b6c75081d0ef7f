/*
 * Sets up and tears down the app state that the editing tests run on, and turns test steps into
 * simulated clicks and typing. SetUp fills the app and makes the window, and showMonth then lays
 * out June 2024 in the window's grid. The day helpers find a day's cell through that grid's
 * startdate, so they follow whichever month was shown last. Closed dialogs are gone only after
 * settle has run.
 */
#include "editing_fixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QTest>

#include "app/app.h"
#include "editing/edit_date.h"
#include "editing/edit_special.h"
#include "editing/question.h"
#include "support/shown_month.h"
#include "window/cal_window.h"

void EditingTest::SetUp()
{
    AppHome::SetUp();
    App& a = app();
    a.calendar.date = std::make_unique<CalendarClass>();
    a.prefs.currentFontColor = "10-20-30";
    a.prefs.hasCurrentFontcolor = true;
    std::filesystem::create_directories(dataFolderPath() / "Tester");
    const auto four = fourFlagColours();
    std::copy(four.begin(), four.end(), a.prefs.usersColors.begin());
    // Made while no calendar is current, so it reads no preferences; then "Tester" is current.
    window = &app().calWindow();
    a.calendar.user = "Tester";
    showMonth(2024, 6);
}

void EditingTest::TearDown()
{
    // The dialogs are given an EditedGrid built on the window and its grid, so they go before the
    // window does. Deleting a null pointer does nothing, so a test may leave any of them unopened.
    delete Question::existing();
    delete EditDate::existing();
    delete EditSpecial::existing();
    delete app().existingCalWindow();
    settle();
    AppHome::TearDown();
}

void EditingTest::showMonth(int y, int m, int u)
{
    ::showMonth(window->grid(), y, m, u);
    // The clears come before initCalendar, because they would wipe the day numbers and the
    // neighbour cells' grey that it writes.
    window->grid().clearAllFlags();
    window->grid().clearAllColors();
    window->grid().clearCal();
    window->grid().initCalendar();
}

std::string EditingTest::userColour(const std::string& name, const std::string& colorString)
{
    return name + '\x01' + colorString;
}

std::array<std::string, 4> EditingTest::fourFlagColours()
{
    return {userColour("Red", "255-0-0"), userColour("Green", "0-128-0"), userColour("Blue", "0-0-255"),
            userColour("Gold", "255-215-0")};
}

EditedGrid EditingTest::editedMonth() const { return EditedGrid(window->grid(), *window); }

// With startdate 7, day 1 is cell 7 and day 30 is cell 36.
int EditingTest::cellOfDay(int d) const { return window->grid().startdate + d - 1; }

std::string& EditingTest::dayText(int d)
{
    return window->grid().StaticText1[static_cast<std::size_t>(cellOfDay(d))].Text;
}

FolderItem EditingTest::monthFile() const
{
    const App& a = app();
    return userFolder(a.calendar.user)->child(a.calendar.date->convertMonthToString() + " " + std::to_string(a.calendar.date->year) + ".tib");
}

void EditingTest::settle()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletes waiting, so they are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EditingTest::click(QWidget* w)
{
    // A check box takes the click on its indicator, which sits at its left.
    const bool checkable = qobject_cast<QAbstractButton*>(w) && static_cast<QAbstractButton*>(w)->isCheckable();
    // A null QPoint makes QTest click the middle of the widget.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, checkable ? QPoint(6, w->height() / 2) : QPoint());
}

void EditingTest::clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    // Scrolling first brings the row inside the viewport, where its rectangle can be clicked.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void EditingTest::type(QWidget* w, const std::string& utf8) { QTest::keyClicks(w, QString::fromStdString(utf8)); }
