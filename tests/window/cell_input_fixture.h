#pragma once
// The calendar "Anna" shown at January 2024 (day 1 a Monday, in the second column) in a visible
// calendar window, with the presses, menu rows and dialogs the mouse input tests drive.

#include <chrono>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "calendar/month_file.h"
#include "controls/number_field.h"
#include "editing/edit_date.h"
#include "window/grid_view.h"
#include "window_test.h"
#include "support/hang_guard.h"

class CellInputTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        App& a = app();
        window = &openCalendar("Anna");
        a.prefs.singleClickToEdit = false;
        a.prefs.dateInfoViewerIsEnabled = false;
        window->setContentSize(625, 443);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kHangGuardMs));
    }

    CalWindow& w() { return *window; }
    static std::size_t cellOfDay(int d) { return static_cast<std::size_t>(d + 1); }
    DayCell& dayCell(int d) { return window->grid().StaticText1[cellOfDay(d)]; }
    QRect cellRect(std::size_t cell) const
    {
        const DayCell& c = window->grid().StaticText1[cell];
        return QRect(c.Left, c.Top, c.Width, c.Height);
    }
    QPoint centreOfDay(int d) const { return cellRect(cellOfDay(d)).center(); }

    // A click at `at` in window coordinates, delivered as the window system delivers it: to the
    // widget under the pointer.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint inWindow = named<GridView>(*window, "calendarGrid")->mapTo(window, at);
        QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, inWindow);
        settle();
    }
    // A click at tick `tick` of the system services.
    void clickAt(std::int64_t tick, QPoint at)
    {
        fake().tickCount = tick;
        click(at);
    }

    // The day the open Edit Date shows, 0 when it is not open.
    static int editedDay()
    {
        const EditDate* editor = EditDate::existing();
        return editor && editor->isVisible() ? editor->dayfield->text().toInt() : 0;
    }
    static void closeEditDate()
    {
        delete EditDate::existing();
        settle();
    }

    // Chooses a row of the open contextual menu, as the user's pick does, and closes it.
    void chooseRow(const char* text)
    {
        ASSERT_TRUE(named<QMenu>(*window, "conMenu") && named<QMenu>(*window, "conMenu")->isVisible()) << text;
        for (QAction* row : named<QMenu>(*window, "conMenu")->actions()) {
            if (row->text() == QLatin1String(text)) {
                row->trigger();
                named<QMenu>(*window, "conMenu")->hide();
                settle();
                return;
            }
        }
        FAIL() << "no row " << text;
    }

    std::filesystem::path monthFilePath() const { return dataFolderPath() / "Anna" / "January 2024.tib"; }
    // Day d as the month file holds it; nothing when there is no file.
    std::optional<MonthFile::Day> savedDay(int d) const
    {
        if (!std::filesystem::exists(monthFilePath()))
            return std::nullopt;
        const auto month = MonthFile::decode(readFile(monthFilePath()));
        if (!month || d < 1 || static_cast<std::size_t>(d) > month->days.size())
            return std::nullopt;
        return month->days[static_cast<std::size_t>(d - 1)];
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs the event loop until `done` holds; false if it hangs.
    static bool waitFor(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + kHangGuard;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    CalWindow* window = nullptr;
};
