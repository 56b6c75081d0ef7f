/*
 * Offers an On/Off choice in a small modal dialog and stores it in ability_ when OK is pressed.
 * The constructor builds the buttons, and Event_Open, called by instance for a new window, sets
 * them from the current value. The two click handlers keep the buttons opposite to each other.
 * Closing the window any other way stores nothing and does not call changed_.
 */
#include "settings/secret_option.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "controls/dialog_controls.h"
#include "framework/single_instance.h"

namespace {

SingleInstance<SecretOption> gSecretOption;

QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption, int x, int y)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    // The two buttons exclude each other through their own handlers, as they share no container
    // (and an auto-exclusive button alone in its container could not be cleared).
    button->setAutoExclusive(false);
    button->setGeometry(x, y, 80, 20);
    return button;
}

} // namespace

SecretOption& SecretOption::instance(bool& backgroundPicAbility, std::function<void()> changed)
{
    return gSecretOption.get([&backgroundPicAbility, &changed] {
        auto* window = new SecretOption(backgroundPicAbility, std::move(changed));
        window->Event_Open();
        return window;
    });
}

SecretOption* SecretOption::existing() { return gSecretOption.existing(); }

SecretOption::SecretOption(bool& backgroundPicAbility, std::function<void()> changed, QWidget* parent)
    : QDialog(parent), ability_(backgroundPicAbility), changed_(std::move(changed))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SecretOption"));
    setWindowTitle(QStringLiteral("Background Picture On/Off"));
    setWindowModality(Qt::ApplicationModal);
    resize(293, 108);
    useDesignFont(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Turn Background Picture Ability..."), this);
    GroupBox1->setGeometry(12, 8, 269, 56);
    // The two buttons have different parents but end up on one row: GroupBox1 starts at (12, 8),
    // so "off" at (160, 24) inside it lies at (172, 32) in the window, level with "on" at y 32.
    on = radio(this, QStringLiteral("on"), QStringLiteral("On"), 40, 32);
    off = radio(GroupBox1, QStringLiteral("off"), QStringLiteral("Off"), 160, 24);
    off->setChecked(true);
    PushButton1 = designButton(this, QStringLiteral("PushButton1"), QStringLiteral("OK"), 112, 76, 69, 22);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);
    connect(on, &QRadioButton::clicked, this, [this] { on_Action(); });
    connect(off, &QRadioButton::clicked, this, [this] { off_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

void SecretOption::Event_Open()
{
    // Both buttons are set explicitly, as checking one does not clear the other.
    on->setChecked(ability_);
    off->setChecked(!ability_);
}

// A click selects its button, as a click on a radio button does, also when it was selected.
void SecretOption::on_Action()
{
    // Without auto-exclusion, a click on a checked button unchecks it before clicked is emitted;
    // this puts the check back.
    on->setChecked(true);
    off->setChecked(false);
}

void SecretOption::off_Action()
{
    off->setChecked(true);
    on->setChecked(false);
}

void SecretOption::PushButton1_Action()
{
    // The value is stored before changed_ runs, so the callback comes after the update. It is
    // called even when the choice is the same as before, and it may be empty.
    ability_ = on->isChecked();
    if (changed_)
        changed_();
    close();
}
