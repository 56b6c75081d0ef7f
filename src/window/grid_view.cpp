#include "window/grid_view.h"

#include <cstdio>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "calendar/color_helpers.h"
#include "window/cal_window.h"
#include "render/cell_text.h"
#include "render/grid_text.h"

namespace {

// The start-up benchmark waits for this line on standard output. Only a build made for the
// benchmarks has it: the installed program reads no variable of theirs.
void reportFirstPaint()
{
#ifdef TIBBET_BENCH_BUILD
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    if (qEnvironmentVariableIsSet("TIBBET_BENCH_FIRST_PAINT")) {
        std::fputs("TIBBET_FIRST_PAINT\n", stdout);
        std::fflush(stdout);
    }
#endif
}

QRect rectOf(int left, int top, int width, int height) { return QRect(left, top, width, height); }

} // namespace

GridView::GridView(CalWindow& window) : QWidget(&window), window_(window)
{
    setObjectName(QStringLiteral("calendarGrid"));
    setAccessibleName(QStringLiteral("Month grid"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool GridView::event(QEvent* event)
{
    // The grid looks the same in an active and an inactive window: a change of activation need
    // not draw it again (at start-up it would draw the window a second time). The date info
    // viewer's controls still hear of it.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && w->isVisible() && !w->isWindow())
                QCoreApplication::sendEvent(w, event);
        }
        return true;
    }
    return QWidget::event(event);
}

void GridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    paintGrid(painter);
    reportFirstPaint();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // The month buttons keep their presses; the rest go to the day cells.
    if (event->button() == Qt::LeftButton && window_.monthButtonPressed(event->position().toPoint())) {
        event->accept();
        return;
    }
    // The right button is the contextual click.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->ignore();
        return;
    }
    window_.gridMousePress(event->position().toPoint(), event->globalPosition().toPoint(),
                           event->button() == Qt::RightButton);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        window_.gridMouseDrag(event->globalPosition().toPoint());
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window_.monthButtonReleased()) {
        event->accept();
        return;
    }
    if (event->buttons() == Qt::NoButton)
        window_.gridMouseRelease();
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right press has opened the menu already; the menu key goes on to the window.
    if (event->reason() == QContextMenuEvent::Mouse)
        event->accept();
    else
        event->ignore();
}

void GridView::paintGrid(QPainter& painter) const
{
    const CalWindow& w = window_;
    const MonthGrid& grid = w.grid();
    const QRect area(0, 0, w.gridWidth(), w.gridHeight());
    if (w.hasBackColor)
        painter.fillRect(area, w.backColor);
    else
        painter.fillRect(area, palette().brush(QPalette::Active, QPalette::Window));
    if (!w.backdrop().isNull())
        painter.drawImage(0, 0, w.backdrop());

    // Drawn in the order the controls lie on each other: headers, lines, cells, title, buttons.
    for (std::size_t i = 1; i <= 7; ++i) {
        const WeekDayHeader& h = grid.WeekDay[i];
        const QRect r = rectOf(h.Left, h.Top, h.Width, h.Height);
        if (r.isEmpty() || !r.intersects(area))
            continue;
        painter.setFont(gridFont(h.font, h.TextSize));
        painter.setPen(h.TextColor);
        painter.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, displayText(h.Text));
    }
    for (const auto* lines : {&grid.Horz, &grid.Vert}) {
        for (const GridLine& l : *lines) {
            painter.setPen(QPen(l.color, 0));
            painter.drawLine(l.X1, l.Y1, l.X2, l.Y2);
        }
    }
    for (std::size_t n = 1; n <= 42; ++n) {
        const DayCell& c = grid.StaticText1[n];
        const QRect r = rectOf(c.Left, c.Top, c.Width, c.Height);
        if (r.isEmpty() || !r.intersects(area) || c.Text.empty())
            continue;
        painter.setPen(c.TextColor);
        cellText_[n].draw(painter, r, c.Text, gridFont(c.font, c.TextSize));
    }
    paintTitle(painter);
    painter.drawImage(w.backButtonCanvas().topLeft(), w.backButtonFace);
    painter.drawImage(w.forwardButtonCanvas().topLeft(), w.forwardButtonFace);
}

void GridView::paintTitle(QPainter& painter) const
{
    const QRect canvas = window_.monthNameCanvas();
    const QString title = displayText(window_.grid().monthTitle());
    // The title takes its size and colour from the first weekday column's settings, in the
    // default font rather than the headers' font.
    const QFont font = gridFont("System", window_.grid().prefs().WeekDayHeaderFontSize[0] + 10);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(title);
    const int x = MonthGrid::toPixel(canvas.width() / 2.0 - textWidth / 2.0);
    const int y = MonthGrid::toPixel(canvas.height() * 0.7);
    painter.save();
    painter.setClipRect(canvas, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(colorFromColorString(window_.grid().prefs().WeekDayHeaderColor[0]));
    painter.drawText(QPoint(canvas.left() + x, canvas.top() + y), title);
    painter.restore();
}
