#pragma once
// "Add Calendar": one name field; its OK hands the name to the calendar chooser.

#include <string>

#include "controls/no_cancel_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class AddUser : public NoCancelDialog {
    Q_OBJECT
public:
    AddUser();
    ~AddUser() override;

    // The one instance, made (and shown) on first use.
    static AddUser& instance();
    static AddUser* existing();
    static void show();

    void ok_Action();
    void cancel_Action();

    QLabel* StaticText1 = nullptr;
    QLineEdit* namefield = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

