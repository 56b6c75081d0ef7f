#include "controls/number_field.h"

#include <algorithm>
#include <utility>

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
// pasted with the middle button, dropped): one that adds a character other than a digit, or
// one that the field's maximum length cut short, is undone whole, since what the cut left
// ("12" of "12.5") would be another number than the one given. A change by the user is one the
// field can undo; text the program sets clears the undo history and is taken as it is.
class NumberField::DigitsValidator : public QValidator {
public:
    explicit DigitsValidator(NumberField* field) : QValidator(field), field_(field)
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& t) { accepted_ = t; });
    }

    State validate(QString& input, int&) const override
    {
        const bool cut = std::exchange(cut_, false);
        if (!field_->isUndoAvailable() || input == accepted_)
            return Acceptable;
        const bool tooLong = input.size() > typingLimit_ && input.size() >= accepted_.size();
        refused_ = cut || tooLong || nonDigits(input) > nonDigits(accepted_);
        return refused_ ? Invalid : Acceptable;
    }

    // Told of each rejection the field reports: the one that follows a refusal here, and the
    // one its maximum length reports as it cuts an inserted text, before the change is judged.
    // True when the change is refused now; false when its judgement follows and will refuse it.
    bool takeRejection(const QString& textNow)
    {
        if (std::exchange(refused_, false))
            return true;
        // Nothing of the text went in (the field was full), or what went in changed nothing.
        if (textNow == accepted_)
            return true;
        cut_ = true;
        return false;
    }

    void setTypingLimit(int length) { typingLimit_ = length; }

private:
    NumberField* field_;
    int typingLimit_ = 32767;
    QString accepted_;
    mutable bool cut_ = false;
    mutable bool refused_ = false;
};

NumberField::NumberField(QWidget* parent) : KeyFilteringField(parent), digits_(new DigitsValidator(this))
{
    setValidator(digits_);
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // A digit typed into a full field is passed over without a beep, as a length limit does.
        if (digits_->takeRejection(text()) && !typingDigit_)
            services().beep();
    });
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

void NumberField::limitTyping(int length)
{
    // The limit holds for the user's changes only; maxLength would cut the program's text too.
    setMaxLength(32767);
    digits_->setTypingLimit(length);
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
