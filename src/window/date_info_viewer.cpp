// The date info viewer: a white box with a scroll bar and an Edit button over the pressed day
// cell. It keeps no day of its own: the day shown is the one under the window's last press.

#include "window/date_info_viewer.h"

#include <algorithm>
#include <limits>

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "editing/day_entry.h"
#include "window/cal_window.h"
#include "render/grid_text.h"

namespace {

constexpr int kMinWindowWidth = 501;
constexpr int kMinWindowHeight = 401;
constexpr int kWheelNotch = 120;
constexpr int kUnbounded = std::numeric_limits<int>::max() / 4;

// The box draws in the default font at the cell's size; the cell's own font is not applied.
QFont viewerFont(const DayCell& cell) { return gridFont("System", cell.TextSize); }

} // namespace

class CalWindow::DateInfoViewerEvents : public QObject {
public:
    // Goes with the canvas, the first of the three to be destroyed; it acts only on paints,
    // presses and wheel turns, which never come while the window is being destroyed.
    explicit DateInfoViewerEvents(CalWindow& window)
        : QObject(window.dateInfoCanvas), window_(window), canvas_(window.dateInfoCanvas)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched == canvas_) {
                QPainter g(canvas_);
                window_.dateInfoCanvas_Paint(g);
                return true;
            }
            return false;
        case QEvent::Wheel:
            // Over the scroll bar too, so that a notch moves one line wherever it turns.
            window_.dateInfoCanvas_MouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: // the second press of a quick pair
            // A press the box does not keep goes on to the grid, as a press of the window.
            return watched == canvas_ &&
                   window_.dateInfoCanvas_MouseDown(static_cast<QMouseEvent*>(event)->button() == Qt::RightButton);
        default:
            return false;
        }
    }

private:
    CalWindow& window_;
    QWidget* canvas_;
};

void installDateInfoViewer(CalWindow& window)
{
    auto* events = new CalWindow::DateInfoViewerEvents(window);
    window.dateInfoCanvas->installEventFilter(events);
    window.dateInfoScrollBar->installEventFilter(events);
    QObject::connect(window.dateInfoScrollBar, &QScrollBar::valueChanged, &window,
                     [&window] { window.dateInfoScrollBar_ValueChanged(); });
    QObject::connect(window.editButton, &QPushButton::clicked, &window, [&window] { window.editButton_Action(); });
}

// A contextual press on another day leaves the box where it was; it must not show that day.
int CalWindow::dayInBox() const
{
    const int c = grid_.cellOfDay(dayUnderPress());
    if (c < 1 || c > 42)
        return 0;
    const DayCell& cell = grid_.StaticText1[static_cast<std::size_t>(c)];
    return dateInfoCanvas->pos() == QPoint(cell.Left - 1, cell.Top) ? c : 0;
}

bool CalWindow::dateInfoViewerOnScreen() const
{
    return dateInfoCanvas->x() > 0 || dateInfoCanvas->y() > 0;
}

bool CalWindow::StaticText1_MouseDown(int index, bool contextual)
{
    if (!grid_.prefs().dateInfoViewerIsEnabled || gridWidth() < kMinWindowWidth || gridHeight() < kMinWindowHeight ||
        contextual || index < 1 || index > 42)
        return false;
    const DayCell& cell = grid_.StaticText1[static_cast<std::size_t>(index)];
    const int scrollBarWidth = dateInfoScrollBar->width();
    dateInfoCanvas->setGeometry(cell.Left - 1, cell.Top, cell.Width - scrollBarWidth + 1, cell.Height);
    const QRect canvas = dateInfoCanvas->geometry();
    dateInfoScrollBar->setVisible(true);
    dateInfoScrollBar->setGeometry(canvas.x() + canvas.width(), canvas.y(), scrollBarWidth, canvas.height() + 1);
    dateInfoScrollBar->setFocusPolicy(Qt::NoFocus);
    dateInfoScrollBar->update();
    editButton->setVisible(true);
    editButton->move(dateInfoScrollBar->x() - editButton->width(), dateInfoScrollBar->y());

    // The range is the whole text's height (measured with its ampersands still doubled), so
    // scrolling to its end moves all of it out of the box.
    const int textWidth = std::max(canvas.width() - scrollBarWidth, 1);
    const QRect text = QFontMetrics(viewerFont(cell))
                           .boundingRect(QRect(0, 0, textWidth, kUnbounded), Qt::AlignLeft | Qt::TextWordWrap,
                                         fieldTextOfEntry(cell.Text));
    dateInfoScrollBar->setMaximum(text.height());
    dateInfoScrollBar->setValue(0);
    prevScrollValue = 0;
    deltaScrollChange = 0;
    wheelRemainder_ = 0;
    dateInfoCanvas->update();
    return false;
}

void CalWindow::dateInfoCanvas_Paint(QPainter& g)
{
    if (!grid_.prefs().dateInfoViewerIsEnabled)
        return;
    if (const int c = dayInBox()) {
        const DayCell& cell = grid_.StaticText1[static_cast<std::size_t>(c)];
        g.fillRect(QRect(0, 0, dateInfoCanvas->width(), dateInfoCanvas->height()), Qt::white);
        const QFont font = viewerFont(cell);
        const QFontMetrics metrics(font);
        g.setFont(font);
        g.setPen(cell.TextColor);
        const int baseline = deltaScrollChange + metrics.lineSpacing() - 2;
        const int textWidth = std::max(dateInfoCanvas->width() - dateInfoScrollBar->width(), 1);
        dateInfoText.draw(g, QRect(0, baseline - metrics.ascent(), textWidth, kUnbounded), cell.Text, font);
        return;
    }
    // No day of the month under the press (or not the one the box lies over): the box hides
    // itself, once this paint is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (dateInfoCanvas->pos() == QPoint(-1000, -1000) || !grid_.prefs().dateInfoViewerIsEnabled)
                return;
            if (dayInBox())
                return;
            dateInfoScrollBar->setVisible(false);
            editButton->setVisible(false);
            dateInfoCanvas->move(-1000, -1000);
        },
        Qt::QueuedConnection);
}

bool CalWindow::dateInfoCanvas_MouseWheel(int angleDelta)
{
    const int c = grid_.cellOfDay(dayUnderPress());
    const DayCell& cell = grid_.StaticText1[static_cast<std::size_t>(c >= 1 ? c : 1)];
    const int line = QFontMetrics(viewerFont(cell)).lineSpacing();
    // A notch moves one line; finer wheels add up until they make whole pixels.
    wheelRemainder_ += angleDelta * line;
    const int pixels = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= pixels * kWheelNotch;
    dateInfoScrollBar->setValue(dateInfoScrollBar->value() - pixels);
    return false;
}

void CalWindow::dateInfoScrollBar_ValueChanged()
{
    const int v = dateInfoScrollBar->value();
    if (v > prevScrollValue) {
        deltaScrollChange -= v - prevScrollValue;
        prevScrollValue = v;
    } else if (v < prevScrollValue) {
        deltaScrollChange += prevScrollValue - v;
        prevScrollValue = v;
    }
    dateInfoCanvas->update();
}

bool CalWindow::dateInfoCanvas_MouseDown(bool contextual)
{
    if (!dateInfoViewerOnScreen() || contextual)
        return false;
    closeDateInfoViewer();
    return true;
}

void CalWindow::editButton_Action() { editThisLocation(); }
