#include "controls/no_space_field.h"

#include <QKeyEvent>

#include "framework/system_services.h"

bool NoSpaceField::Event_KeyDown(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Space && key.text() != QLatin1String(" "))
        return false;
    services().beep();
    return true;
}
