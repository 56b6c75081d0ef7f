#pragma once
// The digits-only field that the day-editing dialogs use for day numbers. The application
// core's NumberField is used wherever it is built in; until it is, this minimal one of the
// same shape stands in, so the dialogs build and behave the same either way.

#if __has_include("app/number_field.h")
#include "app/number_field.h"
#else
#include <QKeyEvent>
#include <QLineEdit>

#include "framework/system_services.h"

class NumberField : public QLineEdit {
public:
    explicit NumberField(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            QLineEdit::keyPressEvent(event);
            return;
        default:
            break;
        }
        const QString typed = event->text();
        if (typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9')) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        services().beep();
        event->accept();
    }
};
#endif
