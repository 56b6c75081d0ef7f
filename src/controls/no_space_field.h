#pragma once
// An entry field that refuses a typed space with a beep; every other key and text set by the
// program pass unchanged.

#include "controls/key_filtering_field.h"

class NoSpaceField : public KeyFilteringField {
    Q_OBJECT
public:
    using KeyFilteringField::KeyFilteringField;

    bool Event_KeyDown(const QKeyEvent& key) override;
};
