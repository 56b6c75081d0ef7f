#pragma once
// "Are You Sure?": the one yes-or-no dialog. The caller sets the statement and captions and
// shows it; the positive button carries out the action its caption names.

#include <functional>
#include <string>

#include <QDialog>

#include "editing/edited_grid.h"

class QLabel;
class QPushButton;

class Question : public QDialog {
    Q_OBJECT
public:
    Question();
    ~Question() override;

    // The one instance, made from its design (and shown) on first use.
    static Question& instance();
    static Question* existing();

    void pos_Action();
    void neg_Action();
    void listenToQuestion();

    QLabel* Statement = nullptr;
    QPushButton* pos = nullptr;
    QPushButton* neg = nullptr;
    std::string whichButton;
    // What the positive answer "Delete" does; the one who asks sets it.
    std::function<void()> deleteAction;
    // The month the positive answer "Clear Month" clears; the one who asks sets it. "Clear"
    // clears the day of the month Edit Date works on.
    EditedGrid clearedMonth;

protected:
    void reject() override; // Escape answers with the negative button
    void closeEvent(QCloseEvent* event) override;
};
