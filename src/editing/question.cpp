#include "editing/question.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "calendar/color_helpers.h"
#include "calendar/month_grid.h"
#include "controls/number_field.h"
#include "editing/day_entry.h"
#include "editing/edit_date.h"
#include "framework/single_instance.h"
#include "framework/text.h"

namespace {
SingleInstance<Question> gQuestion;

// Empties the day Edit Date is editing, as a new month shows it, and closes Edit Date without
// its OK: nothing is saved until the month's next save.
void clearEditedDay()
{
    EditDate* editor = EditDate::existing();
    MonthGrid* window = editor ? editor->editedMonth().grid() : nullptr;
    if (!editor || !window || editor->editedMonth().movedAway())
        return;
    const int d = text::valInt(editor->dayfield->text().toStdString());
    const int cell = window->cellOfDay(d);
    if (cell == 0)
        return;
    DayCell& day = window->StaticText1[static_cast<std::size_t>(cell)];
    day.Text = std::to_string(d) + '\n';
    // The flag colour entry stays; an unflagged day's colour entry is never shown.
    window->hasFlag[static_cast<std::size_t>(cell)] = false;
    // The colour in force, as Deflag and a month change give it.
    day.TextColor = colorFromColorString(window->dateColorString());
    editor->editedMonth().redraw();
    editor->close();
}

void clearShownMonth(const EditedGrid& month)
{
    if (month.movedAway())
        return;
    if (MonthGrid* window = month.grid()) {
        window->menuClearCal();
        window->calibrateCalWindow();
    }
}

// A dialog's close event rejects a dialog that is still visible, which here would answer a
// second time with the negative button and keep the window open: hide it first.
void closeAnswered(Question& question)
{
    question.hide();
    question.close();
}
} // namespace

Question& Question::instance()
{
    return gQuestion.get([] {
        auto* question = new Question;
        question->show();
        return question;
    });
}

Question* Question::existing() { return gQuestion.existing(); }

Question::Question()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Are You Sure?"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(64, 64);
    resize(308, 130);
    // Centred on the main screen, whichever window asked.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Statement = new QLabel(QStringLiteral("Label:"), this);
    Statement->setTextFormat(Qt::PlainText);
    Statement->setWordWrap(true);
    Statement->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Statement->setGeometry(13, 13, 276, 62);
    pos = new QPushButton(QStringLiteral("Untitled"), this);
    pos->setGeometry(204, 92, 70, 20);
    pos->setDefault(true);
    neg = new QPushButton(QStringLiteral("Untitled"), this);
    neg->setGeometry(13, 92, 70, 20);
    neg->setAutoDefault(false);
    connect(pos, &QPushButton::clicked, this, [this] { pos_Action(); });
    connect(neg, &QPushButton::clicked, this, [this] { neg_Action(); });
}

Question::~Question() = default;

void Question::pos_Action()
{
    whichButton = "pos";
    listenToQuestion();
    closeAnswered(*this);
}

void Question::neg_Action()
{
    whichButton = "neg";
    listenToQuestion();
    closeAnswered(*this);
}

// Closing answers nothing (the close box runs neither button); a closed dialog is ended.
// QDialog's own closing would reject, that is answer with the negative button, and refuse to
// close while that button is hidden.
void Question::closeEvent(QCloseEvent* event)
{
    gQuestion.forget(this);
    event->accept();
}

void Question::reject()
{
    if (neg->isVisible())
        neg_Action();
}

// The positive button's caption names the action; the negative button, and any other caption
// (the notice's "OK"), only close the dialog.
void Question::listenToQuestion()
{
    if (whichButton != "pos")
        return;
    const QString caption = pos->text();
    if (caption == QStringLiteral("Delete")) {
        if (deleteAction)
            deleteAction();
    } else if (caption == QStringLiteral("Clear")) {
        clearEditedDay();
    } else if (caption == QStringLiteral("Clear Month")) {
        clearShownMonth(clearedMonth);
    }
}
