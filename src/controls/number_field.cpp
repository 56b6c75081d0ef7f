#include "controls/number_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpressionValidator>

#include "framework/system_services.h"

namespace {

bool allDigits(const QString& s)
{
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A modifier or lock key pressed alone types nothing, so it is no key to refuse.
bool isModifierOnly(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

bool isEditingShortcut(const QKeyEvent& key)
{
    for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::SelectAll,
                                        QKeySequence::Undo, QKeySequence::Redo}) {
        if (key.matches(k))
            return true;
    }
    return false;
}

bool passes(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return key.text().size() == 1 && allDigits(key.text());
    }
}

} // namespace

NumberField::NumberField(QWidget* parent) : KeyFilteringField(parent)
{
    // The key filter alone would let a paste from the context menu or a drop through.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

bool NumberField::Event_KeyDown(const QKeyEvent& key)
{
    if (isModifierOnly(key) || isEditingShortcut(key) || passes(key))
        return false;
    if (key.matches(QKeySequence::Paste)) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard || allDigits(clipboard->text()))
            return false;
    }
    services().beep();
    return true;
}

void NumberField::limitTyping(int length)
{
    // setText() is not validated, so the limit holds for typing only; maxLength would cut both.
    setMaxLength(32767);
    const QValidator* digitsOnly = validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(length)), this));
    delete digitsOnly;
}

NumberField* designNumberField(QWidget* parent, const QString& name, int maxLength, int x, int y, int w, int h)
{
    auto* field = new NumberField(parent);
    field->setObjectName(name);
    field->setAccessibleName(name);
    field->setMaxLength(maxLength);
    field->setGeometry(x, y, w, h);
    return field;
}
