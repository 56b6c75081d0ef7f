#include "window/change_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "controls/dialog_controls.h"
#include "controls/number_field.h"
#include "framework/single_instance.h"
#include "window/cal_window.h"

namespace {

SingleInstance<ChangeDialog> gChangeDialog;

} // namespace

ChangeDialog::ChangeDialog(CalWindow& window) : QDialog(&window), window_(&window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Change Month"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(186, 82);
    useDesignFont(this);
    StaticText1 = designLabel(this, QStringLiteral("Month (Numerically) :"), 7, 13, 138, 20);
    MonthField = designNumberField(this, QStringLiteral("MonthField"), 2, 152, 13, 25, 22);
    StaticText2 = designLabel(this, QStringLiteral("Year:"), 7, 50, 43, 20);
    YearField = designNumberField(this, QStringLiteral("YearField"), 4, 49, 49, 38, 22);
    ChangeButton = designButton(this, QStringLiteral("ChangeButton"), QStringLiteral("Change"), 99, 50, 69, 20);
    // Return and Enter in either field press it.
    ChangeButton->setDefault(true);
    tabOrder({MonthField, YearField, ChangeButton});
    connect(ChangeButton, &QPushButton::clicked, this, [this] { ChangeButton_Action(); });
    MonthField->installEventFilter(this);
    YearField->installEventFilter(this);
    Event_Open();
}

ChangeDialog::~ChangeDialog() = default;

ChangeDialog* ChangeDialog::existing() { return gChangeDialog.existing(); }

void ChangeDialog::show(CalWindow& window)
{
    ChangeDialog& dialog = gChangeDialog.get([&window] { return new ChangeDialog(window); });
    // Window-modal over the calendar window; returns at once.
    dialog.open();
    dialog.raise();
    dialog.activateWindow();
}

void ChangeDialog::Event_Open()
{
    if (window_)
        opened_ = EditedGrid(window_->grid(), *window_);
    if (const CalendarClass* date = window_ ? window_->grid().calendar().date.get() : nullptr) {
        MonthField->setText(QString::number(date->month));
        YearField->setText(QString::number(date->year));
    }
    MonthField->setFocus();
    MonthField->selectAll();
}

bool ChangeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == MonthField || watched == YearField)) {
        // After the field has handled its own focus (a click places the caret), so the
        // selection is what remains.
        auto* field = static_cast<NumberField*>(watched);
        const int length = field == MonthField ? 2 : 4;
        QTimer::singleShot(0, field, [field, length] { field->setSelection(0, length); });
    }
    return QDialog::eventFilter(watched, event);
}

void ChangeDialog::ChangeButton_Action()
{
    // Another month came up under the sheet: the user is told and the sheet stays. Since Change
    // is its only way out, the month now shown is taken, and the next Change goes ahead.
    if (opened_.movedAway()) {
        opened_ = EditedGrid(window_->grid(), *window_);
        return;
    }
    // A month whose save failed is not left (the user has been told why); the sheet closes
    // all the same, since it has no other way out.
    if (window_ && window_->grid().autosave())
        window_->grid().changeMonth(MonthField->text().toStdString(), YearField->text().toStdString());
    // Hidden first: closing a visible dialog would reject it as if cancelled.
    hide();
    close();
}
