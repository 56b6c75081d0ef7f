// Presses of the mouse in the calendar window: editing a day by a double or single click, the
// contextual menu and its rows, and dragging a metal-look window from anywhere.

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include "editing/edit_date.h"
#include "editing/edit_special.h"
#include "framework/system_services.h"
#include "window/cal_window.h"
#include "window/change_dialog.h"
#include "window/date_info_viewer.h"
#include "window/grid_view.h"

namespace {

// Wayland does not let a program place its own windows; there the compositor moves them.
bool platformPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void CalWindow::connectCellInput()
{
    connect(dblClkTimer, &QTimer::timeout, this, [this] { dblClkTimer_Action(); });
    installDateInfoViewer(*this);
}

void CalWindow::gridMousePress(QPoint pos, QPoint screen, bool contextual)
{
    for (int i = 1; i <= 42; ++i) {
        const DayCell& c = grid_.StaticText1[static_cast<std::size_t>(i)];
        if (QRect(c.Left, c.Top, c.Width, c.Height).contains(pos)) {
            if (StaticText1_MouseDown(i, contextual))
                return;
            break;
        }
    }
    windowHasPress_ = Event_MouseDown(pos.x(), pos.y(), screen, contextual);
    // The box shows the day under the last press; after a press elsewhere it hides itself.
    if (dateInfoViewerOnScreen())
        dateInfoCanvas->update();
}

void CalWindow::gridMouseDrag(QPoint screen)
{
    if (windowHasPress_)
        Event_MouseDrag(screen);
}

void CalWindow::gridMouseRelease() { windowHasPress_ = false; }

bool CalWindow::Event_MouseDown(int x, int y, QPoint screen, bool contextual)
{
    pressed_ = QPoint(x, y);
    if (isWindowMetal_) {
        startLeftMetal = screen.x();
        startTopMetal = screen.y();
    }
    if (contextual) {
        if (conMenu)
            conMenu->popup(screen);
        return true;
    }
    if (!grid_.prefs().singleClickToEdit && !grid_.prefs().dateInfoViewerIsEnabled) {
        if (clickCount >= 1) {
            const bool inTime = services().ticks() < tickCount + doubleClickTime;
            // A late second press ends the pair too: the press after it starts a new one.
            clickCount = 0;
            tickCount = 0;
            dblClkTimer->start();
            if (inTime)
                editThisLocation();
        } else {
            ++clickCount;
            if (tickCount <= 0)
                tickCount = services().ticks();
        }
    } else if (grid_.prefs().singleClickToEdit) {
        editThisLocation();
    }
    return true;
}

void CalWindow::Event_MouseDrag(QPoint screen)
{
    if (!isWindowMetal_)
        return;
    if (!platformPlacesWindows()) {
        if (QWindow* handle = windowHandle())
            handle->startSystemMove();
        return;
    }
    move(pos() - QPoint(startLeftMetal - screen.x(), startTopMetal - screen.y()));
    startLeftMetal = screen.x();
    startTopMetal = screen.y();
}

void CalWindow::Event_Deactivate()
{
    clickCount = 0;
    tickCount = 0;
}

void CalWindow::dblClkTimer_Action()
{
    clickCount = 0;
    tickCount = 0;
    dblClkTimer->stop();
}

void CalWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Event_Deactivate();
}

void CalWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Keyboard) {
        QMainWindow::contextMenuEvent(event);
        return;
    }
    // The menu key is a contextual click where the pointer is.
    const QPoint screen = QCursor::pos();
    gridMousePress(view_->mapFromGlobal(screen), screen, true);
    windowHasPress_ = false;
    event->accept();
}

void CalWindow::editThisLocation()
{
    if (const int d = grid_.dayAt(pressed_, MonthGrid::SharedEdge::Later))
        EditDate::showForDay(EditedGrid(grid_, *this), d);
}

int CalWindow::dayUnderPress() const { return grid_.dayAt(pressed_, MonthGrid::SharedEdge::Earlier); }

void CalWindow::conMenu_Action(const std::string& item)
{
    if (item == "Quick Flag" || item == "Deflag") {
        // Only a day of the shown month is flagged or deflagged, and only then is the month saved.
        if (const int d = dayUnderPress()) {
            if (item == "Quick Flag")
                grid_.flag(d, grid_.quickFlagColor);
            else
                grid_.deflag(d);
            (void)grid_.autosave(); // a failed save has told the user; the flag stays in the cells
        }
    } else if (item == "Edit Date") {
        editThisLocation();
    } else if (item == "Change Month") {
        ChangeDialog::show(*this);
    } else if (item == "Edit Special") {
        EditSpecial::showDialog(EditedGrid(grid_, *this));
    }
}
