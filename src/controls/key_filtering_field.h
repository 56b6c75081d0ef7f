#pragma once
// An entry field that filters typed keys: each key press is offered to Event_KeyDown first,
// and a key it refuses never reaches the field. A drop whose text the field refuses is
// reported as not done, so the drag's source keeps what was dragged.

#include <QLineEdit>

class QKeyEvent;

class KeyFilteringField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // True when the key is refused (after a beep) and must not reach the field.
    virtual bool Event_KeyDown(const QKeyEvent& key) = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
