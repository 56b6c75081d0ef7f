#include "app/choose_user.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/app.h"
#include "framework/system_services.h"
#include "framework/text.h"
#include "window/cal_window.h"

namespace {
ChooseUser* gChooser = nullptr;

QPushButton* button(QWidget* parent, const char* caption, int x, int y, int w, int h)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setGeometry(x, y, w, h);
    b->setAutoDefault(false);
    return b;
}

// The page setup to keep: field 1 of the GlobalPrefsFile, else of a LegacyGlobalPrefsFile.
std::string pageSetupToKeep()
{
    if (const FolderItem global = globalPrefsFile(); global.exists())
        return text::nthField(global.readAll().value_or(std::string()), "#&%", 1);
    if (const FolderItem legacy = legacyGlobalPrefsFile(); legacy.exists())
        return text::nthField(legacy.readAll().value_or(std::string()), std::string(1, '\0'), 1);
    return {};
}
} // namespace

ChooseUser& ChooseUser::instance()
{
    if (!gChooser) {
        gChooser = new ChooseUser;
        gChooser->QDialog::show();
    }
    return *gChooser;
}

ChooseUser* ChooseUser::existing() { return gChooser; }

void ChooseUser::show()
{
    ChooseUser& c = instance();
    c.QDialog::show();
    c.raise();
    c.activateWindow();
}

ChooseUser::ChooseUser()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Choose Calendar"));
    setFixedSize(328, 392);
    Info = new QLabel(this);
    Info->setTextFormat(Qt::PlainText);
    Info->setGeometry(27, 5, 295, 20);
    userlist = new QListWidget(this);
    userlist->setObjectName(QStringLiteral("userlist"));
    userlist->setGeometry(25, 32, 284, 238);
    QFont listFont = userlist->font();
    listFont.setPixelSize(16);
    userlist->setFont(listFont);
    openAsDefaultUser = new QCheckBox(QStringLiteral("Open this calendar by default"), this);
    openAsDefaultUser->setGeometry(68, 281, 199, 20);
    openAsDefaultUser->installEventFilter(this);
    AddUserButton = button(this, "Add Calendar", 25, 313, 110, 20);
    OKButton = button(this, "OK", 240, 313, 69, 20);
    OKButton->setDefault(true);
    DelUserButton = button(this, "Delete Calendar", 25, 352, 110, 20);
    quitButton = button(this, "Quit", 239, 352, 69, 20);
    cancel = button(this, "Cancel", 240, 352, 69, 20);
    cancel->hide();
    for (QPushButton* b : {AddUserButton, OKButton, DelUserButton, quitButton, cancel})
        b->setAccessibleName(b->text());
    userlist->setAccessibleName(QStringLiteral("Calendars"));

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
    connect(quitButton, &QPushButton::clicked, this, [this] { quitButton_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Action(); });
    connect(userlist, &QListWidget::currentRowChanged, this, [this] { userlist_Change(); });
    connect(userlist, &QListWidget::itemDoubleClicked, this, [this] { OKButton->click(); });
    connect(openAsDefaultUser, &QCheckBox::toggled, this, [this] { openAsDefaultUser_Action(); });

    // Event_Open
    App& a = app();
    for (const std::string& name : a.getUserlist())
        userlist->addItem(QString::fromStdString(name));
    Info->hide();
    if (userlist->count() > 0)
        userlist->setCurrentRow(0);
    if (a.openDefaultUser) {
        for (int i = 0; i < userlist->count(); ++i) {
            if (userlist->item(i)->text().toStdString() == a.user) {
                userlist->setCurrentRow(i);
                break;
            }
        }
    }
}

ChooseUser::~ChooseUser()
{
    if (gChooser == this)
        gChooser = nullptr;
}

std::string ChooseUser::selectedCalendar() const
{
    const QListWidgetItem* item = userlist->currentItem();
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}

void ChooseUser::setInfo(const std::string& text) { Info->setText(QString::fromStdString(text)); }

void ChooseUser::enterChangeMode()
{
    quitButton->hide();
    cancel->show();
    cancel->setEnabled(Info->text() != QStringLiteral("Current Calendar:  None"));
    Info->show();
}

void ChooseUser::userlist_Change()
{
    const std::string selected = selectedCalendar();
    openAsDefaultUser->setChecked(!selected.empty() && selected == app().defaultUser);
}

void ChooseUser::openAsDefaultUser_Action()
{
    App& a = app();
    if (openAsDefaultUser->isChecked()) {
        a.openDefaultUser = true;
        a.defaultUser = selectedCalendar();
    } else if (mouseClick) {
        a.openDefaultUser = false;
        mouseClick = false;
    }
}

bool ChooseUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == openAsDefaultUser && event->type() == QEvent::MouseButtonPress)
        mouseClick = true;
    return QDialog::eventFilter(watched, event);
}

void ChooseUser::OKButton_Action()
{
    App& a = app();
    const std::string selected = selectedCalendar();
    if (!a.saveTibbetPrefs(pageSetupToKeep(), openAsDefaultUser->isChecked() ? selected : std::string()))
        services().message("The default calendar could not be remembered: the preferences file cannot be written.");
    if (selected.empty()) {
        services().beep();
        return;
    }
    a.chooseUserStartUp(selected);
    close();
}

void ChooseUser::DeleteUserAction() {}

void ChooseUser::quitButton_Action() { QApplication::quit(); }

void ChooseUser::cancel_Action()
{
    quitButton->show();
    cancel->hide();
    App& a = app();
    CalWindow& window = calWindow();
    a.readPrefs();
    window.loadShownMonth();
    window.show();
    a.readUsersColors();
    close();
}

void ChooseUser::closeEvent(QCloseEvent* event)
{
    // A closed dialog is ended: the next use makes a fresh one from its design.
    if (gChooser == this)
        gChooser = nullptr;
    event->accept();
}

void ChooseUser::keyPressEvent(QKeyEvent* event)
{
    // None of the buttons is a cancel button: Escape does nothing here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace DiscardChanges {
void runAtQuit() {}
void showLeaving() {}
} // namespace DiscardChanges
