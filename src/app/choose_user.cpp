#include "app/choose_user.h"

#include <optional>
#include <utility>

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/add_user.h"
#include "app/app.h"
#include "app/application.h"
#include "controls/dialog_controls.h"
#include "editing/question.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"
#include "framework/text.h"
#include "window/cal_window.h"

namespace {
SingleInstance<ChooseUser> gChooser;

const char* const kNoCalendarInfo = "Current Calendar:  None";

// A row shows the calendar's name as text and keeps its bytes: a folder name that is not
// UTF-8 would come back from the text as another name, and so as another folder.
void addCalendarRow(QListWidget* list, const std::string& name)
{
    auto* row = new QListWidgetItem(QString::fromStdString(name), list);
    row->setData(Qt::UserRole, QByteArray::fromStdString(name));
}

std::string calendarOf(const QListWidgetItem* row) { return row->data(Qt::UserRole).toByteArray().toStdString(); }

QPushButton* button(QWidget* parent, const char* caption, int x, int y, int w, int h)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(caption));
    b->setAccessibleName(b->text());
    b->setGeometry(x, y, w, h);
    b->setAutoDefault(false);
    return b;
}

// The page setup to keep: field 1 of the GlobalPrefsFile, else of a LegacyGlobalPrefsFile,
// else empty. Nothing when the file that exists cannot be read: writing then would lose it.
std::optional<std::string> pageSetupToKeep()
{
    if (const FolderItem global = globalPrefsFile(); global.exists()) {
        const auto bytes = global.readAll(kMaxSettingsFileBytes);
        if (!bytes)
            return std::nullopt;
        return text::nthField(*bytes, "#&%", 1);
    }
    if (const FolderItem legacy = legacyGlobalPrefsFile(); legacy.exists()) {
        const auto bytes = legacy.readAll(kMaxSettingsFileBytes);
        if (!bytes)
            return std::nullopt;
        return text::nthField(*bytes, std::string(1, '\0'), 1);
    }
    return std::string();
}

// Writes the GlobalPrefsFile with the default-calendar fields of App; tells the user when it
// cannot, since the default calendar would then be forgotten.
void storeGlobalPrefs(const std::string& name)
{
    const auto setup = pageSetupToKeep();
    if (!setup) {
        services().message("The default calendar could not be remembered: the preferences file cannot be read.");
        return;
    }
    if (!app().saveTibbetPrefs(*setup, name))
        services().message("The default calendar could not be remembered: the preferences file cannot be written.");
}

// Whether the current calendar keeps the shown month as a MonthFile or a LegacyMonthFile.
bool shownMonthHasFile()
{
    const App& a = app();
    const auto folder = userFolder(a.calendar.user);
    if (!folder || !a.calendar.date)
        return false;
    const std::string name = a.calendar.date->convertMonthToString() + " " + std::to_string(a.calendar.date->year);
    return folder->child(name + ".tib").isFile() || folder->child(name).isFile();
}

} // namespace

void showSorryNotice(const std::string& statement)
{
    Question& question = Question::instance();
    question.setWindowTitle(QStringLiteral("I'm Sorry"));
    question.neg->hide();
    question.Statement->setText(QString::fromStdString(statement));
    question.pos->setText(QStringLiteral("OK"));
    bringToFront(question);
}

ChooseUser& ChooseUser::instance()
{
    return gChooser.get([] {
        auto* chooser = new ChooseUser;
        // Over the calendar window when there is one, else where the platform centres dialogs.
        if (const CalWindow* window = app().existingCalWindow()) {
            QRect r = chooser->frameGeometry();
            r.moveCenter(window->frameGeometry().center());
            chooser->move(r.topLeft());
        }
        chooser->QDialog::show();
        return chooser;
    });
}

ChooseUser* ChooseUser::existing() { return gChooser.existing(); }

void ChooseUser::show() { bringToFront(instance()); }

ChooseUser::ChooseUser() : NoCancelDialog("Choose Calendar", "ChooseUser", 328, 392)
{

    Info = new QLabel(this);
    Info->setTextFormat(Qt::PlainText);
    Info->setGeometry(27, 5, 295, 20);
    userlist = new QListWidget(this);
    userlist->setObjectName(QStringLiteral("userlist"));
    userlist->setAccessibleName(QStringLiteral("Calendars"));
    userlist->setGeometry(25, 32, 284, 238);
    userlist->setSelectionMode(QAbstractItemView::SingleSelection);
    userlist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Rows of one text size: the list need not measure each of thousands of calendars.
    userlist->setUniformItemSizes(true);
    QFont listFont = userlist->font();
    listFont.setPixelSize(16);
    userlist->setFont(listFont);
    openAsDefaultUser = new QCheckBox(QStringLiteral("Open this calendar by default"), this);
    openAsDefaultUser->setObjectName(QStringLiteral("openAsDefaultUser"));
    openAsDefaultUser->setGeometry(68, 281, 199, 20);
    openAsDefaultUser->installEventFilter(this);
    AddUserButton = button(this, "Add Calendar", 25, 313, 110, 20);
    OKButton = button(this, "OK", 240, 313, 69, 20);
    OKButton->setDefault(true);
    DelUserButton = button(this, "Delete Calendar", 25, 352, 110, 20);
    quitButton = button(this, "Quit", 239, 352, 69, 20);
    cancel = button(this, "Cancel", 240, 352, 69, 20);
    cancel->hide();
    tabOrder({userlist, openAsDefaultUser, AddUserButton, DelUserButton, quitButton, cancel, OKButton});

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
    connect(quitButton, &QPushButton::clicked, this, [this] { quitButton_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Action(); });
    connect(AddUserButton, &QPushButton::clicked, this, [this] { AddUserButton_Action(); });
    connect(DelUserButton, &QPushButton::clicked, this, [this] { DelUserButton_Action(); });
    connect(userlist, &QListWidget::itemSelectionChanged, this, [this] { userlist_Change(); });
    // Anywhere in the list, on a row or below the last one.
    userlist->viewport()->installEventFilter(this);
    connect(openAsDefaultUser, &QCheckBox::toggled, this, [this] { openAsDefaultUser_Action(); });

    // Event_Open
    App& a = app();
    for (const std::string& name : a.getUserlist())
        addCalendarRow(userlist, name);
    Info->hide();
    if (userlist->count() > 0)
        userlist->setCurrentRow(0);
    if (a.calendar.openDefaultUser) {
        for (int i = 0; i < userlist->count(); ++i) {
            if (calendarOf(userlist->item(i)) == a.calendar.user) {
                userlist->setCurrentRow(i);
                break;
            }
        }
    }
}

ChooseUser::~ChooseUser() = default;

std::string ChooseUser::selectedCalendar() const
{
    const QList<QListWidgetItem*> selected = userlist->selectedItems();
    return selected.isEmpty() ? std::string() : calendarOf(selected.front());
}

void ChooseUser::setInfo(const std::string& text) { Info->setText(QString::fromStdString(text)); }

void ChooseUser::enterChangeMode()
{
    quitButton->hide();
    cancel->show();
    cancel->setEnabled(Info->text() != QString::fromUtf8(kNoCalendarInfo));
    Info->show();
}

void ChooseUser::userlist_DoubleClick() { OKButton->click(); }

void ChooseUser::userlist_Change()
{
    const std::string selected = selectedCalendar();
    openAsDefaultUser->setChecked(!selected.empty() && selected == app().calendar.defaultUser);
}

void ChooseUser::openAsDefaultUser_Action()
{
    App& a = app();
    if (openAsDefaultUser->isChecked()) {
        a.calendar.openDefaultUser = true;
        a.calendar.defaultUser = selectedCalendar();
    } else if (mouseClick) {
        a.calendar.openDefaultUser = false;
        mouseClick = false;
    }
}

bool ChooseUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == userlist->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        userlist_DoubleClick();
        return true;
    }
    // Space toggles the box as a click does, so it counts as one.
    if (watched == openAsDefaultUser) {
        if (event->type() == QEvent::MouseButtonPress)
            mouseClick = true;
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            mouseClick = true;
    }
    return QDialog::eventFilter(watched, event);
}

void ChooseUser::OKButton_Action()
{
    storeGlobalPrefs(openAsDefaultUser->isChecked() ? selectedCalendar() : std::string());
    okButtonAction();
}

void ChooseUser::okButtonAction()
{
    const std::string selected = selectedCalendar();
    if (selected.empty()) {
        services().beep();
        return;
    }
    app().chooseUserStartUp(selected);
    close();
}

void ChooseUser::quitButton_Action() { quitButtonAction(); }

void ChooseUser::quitButtonAction() { quitApplication(); }

void ChooseUser::AddUserButton_Action() { AddUser::show(); }

void ChooseUser::AddUserAction(const std::string& name)
{
    if (const std::string problem = calendarNameProblem(name); !problem.empty()) {
        showSorryNotice(problem);
        return;
    }
    App& a = app();
    a.checkUsersFolder();
    const FolderItem folder = dataFolder().child(name);
    if (folder.exists()) {
        showSorryNotice("This user already exists.");
        return;
    }
    if (!folder.createFolder()) {
        showSorryNotice("The calendar could not be created: its folder cannot be made in " + dataFolder().pathString()
                        + ".");
        return;
    }
    addCalendarRow(userlist, name);
    a.writeOrigPrefs(folder.child(name + " Prefs"));
}

void ChooseUser::DelUserButton_Action()
{
    const std::string name = selectedCalendar();
    // The calendar in use stays: the window still holds its month and would bring it back.
    if (!name.empty() && name == app().calendar.user) {
        showSorryNotice("\"" + name + "\" is the calendar in use.  Choose another calendar before deleting it.");
        return;
    }
    calendarToDelete_ = name;
    Question& question = Question::instance();
    question.Statement->setText(QString::fromStdString("Are you sure you want to delete " + name + "?"));
    question.pos->setText(QStringLiteral("Delete"));
    question.deleteAction = [] {
        if (ChooseUser* chooser = ChooseUser::existing())
            chooser->DeleteUserAction();
    };
    question.neg->setText(QStringLiteral("Cancel"));
    bringToFront(question);
}

void ChooseUser::DeleteUserAction()
{
    const std::string name = std::exchange(calendarToDelete_, std::string());
    if (!isCalendarName(name))
        return;
    const FolderItem folder = dataFolder().child(name);
    if (!folder.exists())
        return;
    if (!folder.deleteAll() || folder.exists()) {
        services().message("The calendar \"" + name + "\" could not be deleted completely.  What is left of it is in "
                           + folder.pathString() + ".");
        return;
    }
    for (int i = userlist->count() - 1; i >= 0; --i) {
        if (calendarOf(userlist->item(i)) == name)
            delete userlist->item(i);
    }
    // A default calendar that is gone must not be recreated empty at the next start.
    App& a = app();
    if (a.calendar.defaultUser == name) {
        a.calendar.openDefaultUser = false;
        a.calendar.defaultUser.clear();
        storeGlobalPrefs(std::string());
    }
    userlist_Change();
}

void ChooseUser::cancel_Action()
{
    quitButton->show();
    cancel->hide();
    App& a = app();
    CalWindow& window = a.calWindow();
    if (shownMonthHasFile())
        a.readPrefs();
    window.loadShownMonth();
    bringToFront(window);
    a.readUsersColors();
    close();
}

// The close box closes the chooser without any of its actions; a closed chooser is ended,
// so the next use makes a fresh one from its design.
void ChooseUser::closeEvent(QCloseEvent* event)
{
    gChooser.forget(this);
    event->accept();
}
