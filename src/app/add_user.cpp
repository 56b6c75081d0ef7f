#include "app/add_user.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app.h"
#include "app/choose_user.h"
#include "framework/single_instance.h"
#include "controls/dialog_controls.h"
#include "framework/text.h"

namespace {
SingleInstance<AddUser> gAddUser;

// Longer names would not fit the one-byte length fields of the preferences file.
constexpr std::size_t kMaxNameBytes = 200;
} // namespace

std::string calendarNameProblem(const std::string& name)
{
    if (name.empty())
        return "Please type a name for the new calendar.";
    if (name.find('/') != std::string::npos)
        return "A calendar name cannot contain \"/\".";
    if (std::any_of(name.begin(), name.end(), [](char c) { return (c >= 0 && c < 0x20) || c == 0x7F; }))
        return "A calendar name cannot contain control characters.";
    if (name.find(text::kChr174) != std::string::npos)
        return "A calendar name cannot contain \"\xC2\xAE\".";
    if (name.find("#&%") != std::string::npos)
        return "A calendar name cannot contain \"#&%\".";
    if (name.front() == '.')
        return "A calendar name cannot begin with \".\".";
    if (name == kProtectedUser || name == kNoUser)
        return "That name is reserved for Tibbet's own use.  Please choose another name.";
    if (name.size() > kMaxNameBytes)
        return "That name is too long.  Please choose a shorter name.";
    return {};
}

AddUser& AddUser::instance()
{
    return gAddUser.get([] {
        auto* dialog = new AddUser;
        dialog->QDialog::show();
        return dialog;
    });
}

AddUser* AddUser::existing() { return gAddUser.existing(); }

void AddUser::show()
{
    AddUser& dialog = instance();
    dialog.QDialog::show();
    dialog.raise();
    dialog.activateWindow();
    dialog.namefield->setFocus();
}

AddUser::AddUser() : NoCancelDialog("Add Calendar", "AddUser", 259, 80)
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
    cancel->setAutoDefault(false);
    tabOrder({namefield, cancel, ok});
    connect(ok, &QPushButton::clicked, this, [this] { ok_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Action(); });
}

AddUser::~AddUser() = default;

void AddUser::ok_Action()
{
    // The dialog closes also when the name is refused; the chooser says why.
    if (ChooseUser* chooser = ChooseUser::existing())
        chooser->AddUserAction(namefield->text().toStdString());
    close();
}

void AddUser::cancel_Action() { close(); }
