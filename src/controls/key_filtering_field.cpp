#include "controls/key_filtering_field.h"

#include <QDropEvent>
#include <QKeyEvent>

void KeyFilteringField::keyPressEvent(QKeyEvent* event)
{
    if (Event_KeyDown(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void KeyFilteringField::dropEvent(QDropEvent* event)
{
    // QLineEdit accepts the drop, most often as a move, before the field judges the text; the
    // source of a move deletes what it sent, so a refused text must turn the drop down.
    bool refused = false;
    const QMetaObject::Connection watch =
        connect(this, &QLineEdit::inputRejected, this, [&refused] { refused = true; });
    QLineEdit::dropEvent(event);
    disconnect(watch);
    if (refused) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}
