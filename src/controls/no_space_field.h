#pragma once
// Entry fields that refuse some characters with a beep, whether typed, pasted or dropped in;
// text the program sets is taken as it is. NoSpaceField refuses the space (and any further
// characters it is given); every other key passes.

#include "controls/key_filtering_field.h"

class RefusingField : public KeyFilteringField {
    Q_OBJECT
public:
    explicit RefusingField(const QString& refused, QWidget* parent = nullptr);

    bool Event_KeyDown(const QKeyEvent& key) override;

private:
    QString refused_;
};

class NoSpaceField : public RefusingField {
    Q_OBJECT
public:
    explicit NoSpaceField(QWidget* parent = nullptr, const QString& alsoRefused = QString())
        : RefusingField(QStringLiteral(" ") + alsoRefused, parent)
    {
    }
};
