// Moving between months from the calendar window: the arrow keys, and the back and forward
// buttons beside the title, which keep stepping while they are held; where the title and the
// two buttons lie in the strip above the grid.

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "calendar/calendar_class.h"
#include "framework/system_services.h"
#include "window/cal_window.h"
#include "window/grid_view.h"
#include "window/month_buttons.h"

namespace {

constexpr int kRepeatMs = 250;
constexpr int kButtonInset = 10;

struct ArrowKey {
    char code;
    int months;
    int years;
};

// Left and right step a month, up a year on, down a year back.
constexpr ArrowKey kArrowKeys[] = {{'\x1C', -1, 0}, {'\x1D', 1, 0}, {'\x1E', 0, 1}, {'\x1F', 0, -1}};

std::string keyText(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Left:
        return "\x1C";
    case Qt::Key_Right:
        return "\x1D";
    case Qt::Key_Up:
        return "\x1E";
    case Qt::Key_Down:
        return "\x1F";
    default:
        return event.text().toStdString();
    }
}

} // namespace

bool CalWindow::stepMonth(int months, int years, bool saveFirst)
{
    if (!grid_.calendar().date)
        return false;
    int month = grid_.calendar().date->month + months;
    int year = grid_.calendar().date->year + years;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    // Checked before the save, so a step off the calendar's ends writes nothing.
    if (!isCalendarYear(year)) {
        services().beep();
        return false;
    }
    // A month whose save failed is not left: the user has been told, and the cells are the only
    // copy of its changes.
    if (saveFirst && !grid_.autosave())
        return false;
    return grid_.changeMonth(month, year);
}

bool CalWindow::Event_KeyDown(const std::string& key)
{
    for (const ArrowKey& arrow : kArrowKeys) {
        if (key.size() == 1 && key[0] == arrow.code) {
            (void)stepMonth(arrow.months, arrow.years, true); // a refused step has beeped or told why
            break;
        }
    }
    return false;
}

void CalWindow::keyPressEvent(QKeyEvent* event)
{
    Event_KeyDown(keyText(*event));
    QMainWindow::keyPressEvent(event);
}

void CalWindow::showButtonFaces(int pressedDirection)
{
    backButtonFace = monthButtonPicture(MonthButton::Back, pressedDirection < 0);
    forwardButtonFace = monthButtonPicture(MonthButton::Forward, pressedDirection > 0);
    view_->update(backButtonCanvas().united(forwardButtonCanvas()));
}

bool CalWindow::monthButtonPressed(QPoint p)
{
    const int direction = backButtonCanvas().contains(p) ? -1 : forwardButtonCanvas().contains(p) ? 1 : 0;
    if (direction == 0)
        return false;
    if (!monthStepTimer) {
        monthStepTimer = new QTimer(this);
        monthStepTimer->setObjectName(QStringLiteral("monthStepTimer"));
        monthStepTimer->setInterval(kRepeatMs);
        connect(monthStepTimer, &QTimer::timeout, this, [this] { monthButton_Repeat(); });
    }
    heldDirection_ = direction;
    showButtonFaces(direction);
    // The press saves once; the steps made while the button is held only load months.
    if (stepMonth(direction, 0, true) && heldDirection_ != 0)
        monthStepTimer->start();
    return true;
}

void CalWindow::monthButton_Repeat()
{
    if (heldDirection_ == 0) {
        monthStepTimer->stop();
        return;
    }
    // A release that a message box or a hidden window swallowed must not leave the months
    // running on, nor may a step be taken under a message that an earlier step is showing.
    const bool held = QGuiApplication::mouseButtons() & Qt::LeftButton;
    if (!held || !isVisible() || QApplication::activeModalWidget()) {
        monthButtonReleased();
        return;
    }
    if (!stepMonth(heldDirection_, 0, false))
        monthStepTimer->stop();
}

bool CalWindow::monthButtonReleased()
{
    if (monthStepTimer)
        monthStepTimer->stop();
    if (heldDirection_ == 0)
        return false;
    heldDirection_ = 0;
    showButtonFaces(0);
    return true;
}

QRect CalWindow::backButtonCanvas() const
{
    const int strip = grid_.Horz[0].Y1;
    const QSize size = backButtonFace.size();
    return QRect(kButtonInset, MonthGrid::toPixel(strip / 2.0 - size.height() / 2.0), size.width(), size.height());
}

QRect CalWindow::forwardButtonCanvas() const
{
    // Kept at the same distance from the right edge whatever the window's width.
    const int strip = grid_.Horz[0].Y1;
    const QSize size = forwardButtonFace.size();
    return QRect(gridWidth() - kButtonInset - size.width(), MonthGrid::toPixel(strip / 2.0 - size.height() / 2.0),
                 size.width(), size.height());
}

QRect CalWindow::monthNameCanvas() const
{
    const int width = gridWidth() - backButtonFace.width() - forwardButtonFace.width() - 2 * kButtonInset;
    return QRect(backButtonFace.width() + kButtonInset, 0, width, grid_.Horz[0].Y1);
}
