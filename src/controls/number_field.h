#pragma once
// An entry field for numbers: typed keys other than digits and the keys that edit or leave a
// field are refused with a beep, and a text that is not all digits, or that does not fit the
// field, is refused whole with a beep however it is pasted or dropped in. Text the program sets
// is taken as it is.

#include "controls/key_filtering_field.h"

class NumberField : public KeyFilteringField {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);

    bool Event_KeyDown(const QKeyEvent& key) override;

    // At most `length` digits may be typed or pasted, while text the program sets stays whole
    // (a stored value longer than the field's design allows is shown and kept as it is).
    void limitTyping(int length);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class DigitsValidator;
    DigitsValidator* digits_;
    bool typingDigit_ = false;
};

// A number field made from its design values, named for tests and assistive tools.
NumberField* designNumberField(QWidget* parent, const QString& name, int maxLength, int x, int y, int w, int h);
