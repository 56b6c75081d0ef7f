#pragma once
// "Add Calendar": one name field; its OK hands the name to the calendar chooser.

#include <functional>
#include <string>

#include "controls/no_cancel_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class AddUser : public NoCancelDialog {
    Q_OBJECT
public:
    // What OK does with the name as typed (AddUserAction of the chooser that opened the dialog).
    using AddCalendar = std::function<void(const std::string& name)>;

    explicit AddUser(AddCalendar addCalendar);
    ~AddUser() override;

    static AddUser* existing();
    // Shows the one instance, made on first use with what its OK does.
    static void show(AddCalendar addCalendar);

    void ok_Action();
    void cancel_Action();

    QLabel* StaticText1 = nullptr;
    QLineEdit* namefield = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

private:
    AddCalendar addCalendar_;
};

