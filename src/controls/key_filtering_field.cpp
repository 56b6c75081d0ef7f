#include "controls/key_filtering_field.h"

#include <QKeyEvent>

void KeyFilteringField::keyPressEvent(QKeyEvent* event)
{
    if (Event_KeyDown(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
