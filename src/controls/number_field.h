#pragma once
// An entry field for numbers: typed keys other than digits and the keys that edit or leave a
// field are refused with a beep, and a text that is not all digits, or that does not fit the
// field, is refused whole with a beep however it is pasted or dropped in. Text the program
// sets is taken as it is.

#include "controls/key_filtering_field.h"

class NumberField : public KeyFilteringField {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);

    bool Event_KeyDown(const QKeyEvent& key) override;

    // Text from the program, taken as it is (only cut to the maximum length). This hides
    // QLineEdit::setText, which would leave the text to be judged as a change by the user.
    void setText(const QString& text);

    // The field's maximum length, kept by the field itself: QLineEdit's own would cut an
    // inserted "12.5" to a "12" before the change is judged. A change by the user past it is
    // refused whole; text the program sets is cut to it, as QLineEdit cuts it.
    void setMaxLength(int length);
    int maxLength() const;

    // At most `length` digits may be typed or pasted, while text the program sets stays whole
    // (a stored value longer than the field's design allows is shown and kept as it is).
    void limitTyping(int length);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class DigitsValidator;
    DigitsValidator* digits_;
    int limit_ = 32767;
    bool cutsProgramText_ = true;
    bool typingDigit_ = false;
    bool settingText_ = false;
};

// A number field made from its design values, named for tests and assistive tools.
NumberField* designNumberField(QWidget* parent, const QString& name, int maxLength, int x, int y, int w, int h);
