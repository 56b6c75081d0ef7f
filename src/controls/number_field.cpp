#include "controls/number_field.h"

#include <algorithm>
#include <set>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QValidator>

#include "framework/system_services.h"

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allDigits(const QString& s) { return std::all_of(s.begin(), s.end(), isDigit); }

qsizetype nonDigits(const QString& s) { return std::count_if(s.begin(), s.end(), [](QChar c) { return !isDigit(c); }); }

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

// Judges a change by the user as a whole, however its text came (typed, pasted, the selection
// pasted with the middle button, dropped): one that adds a character other than a digit, or one
// that leaves the text longer than the field's limit and no shorter than it was, is undone
// whole. Text the program sets is taken as it is, and so is a text the field has held since:
// that is all an undo or redo can bring back.
class NumberField::DigitsValidator : public QValidator {
public:
    explicit DigitsValidator(NumberField* field) : QValidator(field), field_(field)
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& t) {
            accepted_ = t;
            held_.insert(t);
        });
    }

    State validate(QString& input, int&) const override
    {
        if (field_->settingText_ || input == accepted_ || held_.contains(input))
            return Acceptable;
        const bool tooLong = input.size() > field_->limit_ && input.size() >= accepted_.size();
        return tooLong || nonDigits(input) > nonDigits(accepted_) ? Invalid : Acceptable;
    }

    void forgetHeld() { held_.clear(); }

private:
    const NumberField* field_;
    QString accepted_;
    // Not a QSet: GCC 12, optimising across files, warns of an impossible allocation in the
    // copy that QSet's insert may make.
    std::set<QString> held_;
};

NumberField::NumberField(QWidget* parent) : KeyFilteringField(parent), digits_(new DigitsValidator(this))
{
    setValidator(digits_);
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // A digit typed into a full field is passed over without a beep, as a length limit does.
        if (!typingDigit_)
            services().beep();
    });
}

void NumberField::setText(const QString& text)
{
    const QScopedValueRollback program(settingText_, true);
    digits_->forgetHeld();
    QLineEdit::setText(cutsProgramText_ ? text.left(limit_) : text);
}

void NumberField::setMaxLength(int length)
{
    limit_ = length;
    cutsProgramText_ = true;
    setText(text());
}

int NumberField::maxLength() const { return limit_; }

void NumberField::limitTyping(int length)
{
    limit_ = length;
    cutsProgramText_ = false;
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback typing(typingDigit_, event->text().size() == 1 && allDigits(event->text()));
    KeyFilteringField::keyPressEvent(event);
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

NumberField* designNumberField(QWidget* parent, const QString& name, int maxLength, int x, int y, int w, int h)
{
    auto* field = new NumberField(parent);
    field->setObjectName(name);
    field->setAccessibleName(name);
    field->setMaxLength(maxLength);
    field->setGeometry(x, y, w, h);
    return field;
}
