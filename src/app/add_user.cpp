/*
 * Lets the user type a calendar name in a single shared dialog and passes it to the callback given
 * when that dialog was made. Showing it makes the dialog if needed, brings it forward and puts the
 * cursor in the name field.
 */
#include "app/add_user.h"

#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/single_instance.h"
#include "controls/dialog_controls.h"

namespace {
SingleInstance<AddUser> gAddUser;
} // namespace

AddUser* AddUser::existing() { return gAddUser.existing(); }

void AddUser::show(AddCalendar addCalendar)
{
    AddUser& dialog = gAddUser.get([&addCalendar] {
        // Runs only when no dialog exists: if one is already open, the callback passed now is
        // dropped and the earlier one stays.
        auto* made = new AddUser(std::move(addCalendar));
        // Qualified because the static show of this class hides the one from QDialog.
        made->QDialog::show();
        return made;
    });
    bringToFront(dialog);
    dialog.namefield->setFocus();
}

AddUser::AddUser(AddCalendar addCalendar)
    : NoCancelDialog("Add Calendar", "AddUser", 259, 80), addCalendar_(std::move(addCalendar))
{

    StaticText1 = new QLabel(QStringLiteral("Name:"), this);
    StaticText1->setGeometry(13, 13, 43, 20);
    namefield = new QLineEdit(this);
    namefield->setObjectName(QStringLiteral("namefield"));
    namefield->setAccessibleName(QStringLiteral("Name"));
    namefield->setGeometry(59, 12, 168, 21);
    StaticText1->setBuddy(namefield);
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(158, 47, 69, 20);
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(18, 47, 69, 20);
    // Otherwise Enter would press Cancel while it has the focus, instead of OK.
    cancel->setAutoDefault(false);
    tabOrder({namefield, cancel, ok});
    connect(ok, &QPushButton::clicked, this, [this] { ok_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Action(); });
}

AddUser::~AddUser() = default;

// An empty callback is skipped, since calling an empty std::function throws.
void AddUser::ok_Action()
{
    // The dialog closes also when the name is refused; the chooser says why.
    if (addCalendar_)
        addCalendar_(namefield->text().toStdString());
    close();
}

void AddUser::cancel_Action() { close(); }
