// Building the calendar window, its geometry, and what its grid tells it.

#include "window/cal_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "framework/printer_setup.h"
#include "render/grid_text.h"
#include "window/grid_view.h"
#include "window/month_buttons.h"

namespace {

constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;
constexpr int kMaxSize = 32000;

} // namespace

CalWindow::CalWindow(const CalWindowContext& context) : context_(context)
{
    // The lambda holds the owner's address rather than this window, so the owner has to outlive
    // the grid's use of it.
    grid_.share(context_.calendar, context_.prefs, [owner = &context_.owner] { owner->ensureCalendarFolder(); });
    grid_.setObserver(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(QStringLiteral("Calendar"));

    view_ = new GridView(*this);
    view_->setMinimumSize(kMinWidth, kMinHeight);
    view_->setMaximumSize(kMaxSize, kMaxSize);
    setCentralWidget(view_);

    dblClkTimer = new QTimer(this);
    dblClkTimer->setObjectName(QStringLiteral("dblClkTimer"));
    dblClkTimer->setSingleShot(true);
    dblClkTimer->setInterval(1000);

    dateInfoCanvas = new QWidget(view_);
    dateInfoCanvas->setObjectName(QStringLiteral("dateInfoCanvas"));
    // The date info widgets start above the view's top edge, out of sight without being hidden: at
    // y -137 with a height of 100, the canvas ends at -37.
    dateInfoCanvas->setGeometry(-91, -137, 100, 100);
    dateInfoCanvas->setFocusPolicy(Qt::ClickFocus);
    dateInfoScrollBar = new QScrollBar(Qt::Vertical, view_);
    dateInfoScrollBar->setObjectName(QStringLiteral("dateInfoScrollBar"));
    dateInfoScrollBar->setGeometry(34, -137, 16, 100);
    dateInfoScrollBar->setRange(0, 100);
    dateInfoScrollBar->setSingleStep(1);
    dateInfoScrollBar->setPageStep(20);
    dateInfoScrollBar->setTracking(true);
    editButton = new QPushButton(QStringLiteral("Edit"), view_);
    editButton->setObjectName(QStringLiteral("editButton"));
    editButton->setGeometry(77, -137, 25, 15);
    editButton->setFont(gridFont("System", 10));
    editButton->setFocusPolicy(Qt::NoFocus);

    backButtonFace = monthButtonPicture(MonthButton::Back, false);
    forwardButtonFace = monthButtonPicture(MonthButton::Forward, false);

    connectCellInput();
    // The menu bar first: the content area's size is what lies below it.
    AddMenuHandlers();
    // The window is still hidden, so this also lays out the grid, before Event_Open runs.
    setContentSize(625, 443);
    // Quitting closes the window as the user would, so its month and preferences are saved.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Event_Close(); });
    Event_Open();
}

CalWindow::~CalWindow() = default;

int CalWindow::menuBarHeight() const
{
    // menuWidget() is asked because menuBar() would create an empty bar if there were none. A
    // native bar lies outside the window and counts as 0.
    const auto* bar = qobject_cast<const QMenuBar*>(menuWidget());
    if (!bar || !bar->isVisibleTo(this) || bar->isNativeMenuBar())
        return 0;
    // Before the window is shown the bar has no laid out height yet, so its size hint stands in.
    return bar->isVisible() ? bar->height() : bar->sizeHint().height();
}

// Until the window is visible the view has not been laid out, so the size is derived from the
// window's own.
int CalWindow::gridWidth() const { return isVisible() ? view_->width() : width(); }

int CalWindow::gridHeight() const { return isVisible() ? view_->height() : height() - menuBarHeight(); }

QRect CalWindow::contentGeometry() const
{
    const int top = isVisible() ? view_->y() : menuBarHeight();
    return QRect(geometry().x(), geometry().y() + top, gridWidth(), gridHeight());
}

void CalWindow::setContentSize(int width, int height)
{
    // A stored size may be anything: the window is never made larger than its screen.
    int maxWidth = kMaxSize;
    int maxHeight = view_->maximumHeight();
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect available = s->availableGeometry();
        maxWidth = available.width();
        maxHeight = std::min(maxHeight, available.height() - menuBarHeight());
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With only 200 pixels of height available, the bound becomes 240 and so does the
    // height.
    width = std::clamp(width, kMinWidth, std::max(kMinWidth, maxWidth));
    height = std::clamp(height, kMinHeight, std::max(kMinHeight, maxHeight));
    resize(width, height + menuBarHeight());
    // A hidden window gets its resize event only when shown; the grid follows now.
    if (!isVisible())
        Event_Resized();
}

void CalWindow::setContentPosition(int left, int top)
{
    // left and top name the corner of the content area; the window itself starts higher by the
    // height of the menu bar.
    const int menu = isVisible() ? view_->y() : menuBarHeight();
    QScreen* screen = QGuiApplication::screenAt(QPoint(left, top));
    // No screen contains the point when, for instance, the position was stored with a monitor that
    // is now gone.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // The whole window on that screen where it fits, else its top left corner.
        const QRect a = screen->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 a
        // window 625 wide gets a left of at most 1295; one wider than the screen starts at its
        // left edge.
        left = std::clamp(left, a.left(), std::max(a.left(), a.right() + 1 - width()));
        top = std::clamp(top, a.top() + menu, std::max(a.top() + menu, a.bottom() + 1 - gridHeight()));
    }
    setGeometry(QRect(left, top - menu, width(), height()));
}

void CalWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

// A changed path is loaded here even if an older picture is in hand, a case setBackgroundPicture
// leaves alone.
void CalWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The calendar's picture may have been chosen while the window was hidden.
    if (backgroundHasPicture && picPath.pathString() != picLoadedFrom_)
        loadBackgroundPicture();
    setBackgroundPicture();
}

void CalWindow::closeEvent(QCloseEvent* event)
{
    // A refusal keeps the window open, and the owner is not told of a close.
    if (!Event_Close(true)) {
        event->ignore();
        return;
    }
    event->accept();
    // The reference is still good, as the deletion set by WA_DeleteOnClose comes after this
    // handler.
    context_.owner.calWindowClosed(*this);
}

// Fits the cells to the new size, for the work week or the full week, then stretches the picture
// to match. setContentSize calls it directly while the window is hidden.
void CalWindow::Event_Resized()
{
    if (grid_.printLayout().drawOnlyWorkweek)
        grid_.calibrateCalWindowForWorkWeek("ends");
    else
        grid_.calibrateCalWindow();
    setBackgroundPicture();
}

void CalWindow::closeDateInfoViewer()
{
    // Moved far outside the view instead of hidden; the scroll bar and button take over the
    // canvas's new position.
    dateInfoCanvas->move(-500, -500);
    dateInfoScrollBar->move(dateInfoCanvas->pos());
    editButton->move(dateInfoCanvas->pos());
}

// update() only schedules a repaint and Qt merges repeated requests, so the many setters run by
// applyPrefs can each call this cheaply.
void CalWindow::gridChanged() { view_->update(); }
