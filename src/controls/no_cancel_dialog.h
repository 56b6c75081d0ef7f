#pragma once
// The calendar dialogs' shared frame: application-modal, one instance closed for good by Close,
// texts in the system font at 12 pixels, a fixed size, and no cancel button, so Escape does
// nothing.

#include <QDialog>
#include <QKeyEvent>

#include "controls/dialog_controls.h"

class NoCancelDialog : public QDialog {
public:
    NoCancelDialog(const char* title, const char* name, int width, int height)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(QString::fromUtf8(title));
        setObjectName(QString::fromUtf8(name));
        useDesignFont(this);
        setFixedSize(width, height);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};
