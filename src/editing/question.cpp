#include "editing/question.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "app/choose_user.h"
#include "window/cal_window.h"

namespace {
Question* gQuestion = nullptr;

void clearShownMonth()
{
}
}

Question& Question::instance()
{
    if (!gQuestion) {
        gQuestion = new Question;
        gQuestion->show();
    }
    return *gQuestion;
}

Question* Question::existing() { return gQuestion; }

Question::Question()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Are You Sure?"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(64, 64);
    resize(308, 130);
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

Question::~Question()
{
    if (gQuestion == this)
        gQuestion = nullptr;
}

void Question::pos_Action()
{
    whichButton = "pos";
    listenToQuestion();
    close();
}

void Question::neg_Action()
{
    whichButton = "neg";
    listenToQuestion();
    close();
}

void Question::reject()
{
    if (neg->isVisible())
        neg_Action();
}

// Closing carries out no answer. (QDialog's own closing would reject, that is answer with the
// negative button, and refuse to close while that button is hidden.)
void Question::closeEvent(QCloseEvent* event) { event->accept(); }

void Question::listenToQuestion()
{
    if (whichButton != "pos")
        return;
    const QString caption = pos->text();
    if (caption == QStringLiteral("Delete")) {
        if (ChooseUser* chooser = ChooseUser::existing())
            chooser->DeleteUserAction();
    } else if (caption == QStringLiteral("Clear Month")) {
        clearShownMonth();
    }
}
