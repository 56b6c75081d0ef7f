#include "app/choose_user.h"

#include <optional>
#include <utility>

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "app/add_user.h"
#include "app/application.h"
#include "calendar/calendar_choice.h"
#include "calendar/calendar_folders.h"
#include "calendar/kept_beside.h"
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
// else empty. A GlobalPrefsFile that cannot be read keeps none (the window shows the default
// page then): the write keeps that file beside before it writes. Nothing when a legacy file
// that exists cannot be read: it is never written, and writing would lose its page setup.
std::optional<std::string> pageSetupToKeep()
{
    if (const FolderItem global = globalPrefsFile(); global.exists()) {
        const auto bytes = global.readAll(kMaxSettingsFileBytes);
        return bytes ? text::nthField(*bytes, "#&%", 1) : std::string();
    }
    if (const FolderItem legacy = legacyGlobalPrefsFile(); legacy.exists()) {
        const auto bytes = legacy.readAll(kMaxSettingsFileBytes);
        if (!bytes)
            return std::nullopt;
        return text::nthField(*bytes, std::string(1, '\0'), 1);
    }
    return std::string();
}

} // namespace

void ChooseUser::storeGlobalPrefs(const std::string& name)
{
    const auto setup = pageSetupToKeep();
    if (!setup) {
        const FolderItem legacy = legacyGlobalPrefsFile();
        const std::string why = settingsFileReadProblem(legacy);
        services().message("The default calendar could not be remembered: \"" + legacy.name() + "\" cannot be read" +
                           (why.empty() ? "" : " (" + why + ")") + ".");
        return;
    }
    if (!c_.owner.saveTibbetPrefs(*setup, name))
        services().message("The default calendar could not be remembered: the preferences file cannot be written.");
}

bool ChooseUser::shownMonthHasFile() const
{
    const auto folder = userFolder(c_.calendar.user);
    if (!folder || !c_.calendar.date)
        return false;
    const CalendarClass& date = *c_.calendar.date;
    const std::string name = date.convertMonthToString() + " " + std::to_string(date.year);
    return folder->child(name + ".tib").isFile() || folder->child(name).isFile();
}

void showSorryNotice(const std::string& statement)
{
    Question& question = Question::instance();
    question.setWindowTitle(QStringLiteral("I'm Sorry"));
    question.neg->hide();
    question.Statement->setText(QString::fromStdString(statement));
    question.pos->setText(QStringLiteral("OK"));
    bringToFront(question);
}

ChooseUser& ChooseUser::instance(const ChooserContext& context)
{
    return gChooser.get([&context] {
        auto* chooser = new ChooseUser(context);
        // Over the calendar window when there is one, else where the platform centres dialogs.
        if (const CalWindow* window = context.owner.existingCalWindow()) {
            QRect r = chooser->frameGeometry();
            r.moveCenter(window->frameGeometry().center());
            chooser->move(r.topLeft());
        }
        chooser->QDialog::show();
        return chooser;
    });
}

ChooseUser* ChooseUser::existing() { return gChooser.existing(); }

void ChooseUser::show(const ChooserContext& context) { bringToFront(instance(context)); }

ChooseUser::ChooseUser(ChooserContext context)
    : NoCancelDialog("Choose Calendar", "ChooseUser", 328, 392), c_(context)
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
    for (const std::string& name : c_.owner.getUserlist())
        addCalendarRow(userlist, name);
    Info->hide();
    if (userlist->count() > 0)
        userlist->setCurrentRow(0);
    if (c_.calendar.openDefaultUser) {
        for (int i = 0; i < userlist->count(); ++i) {
            if (calendarOf(userlist->item(i)) == c_.calendar.user) {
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
    openAsDefaultUser->setChecked(!selected.empty() && selected == c_.calendar.defaultUser);
}

void ChooseUser::openAsDefaultUser_Action()
{
    if (openAsDefaultUser->isChecked()) {
        c_.calendar.openDefaultUser = true;
        c_.calendar.defaultUser = selectedCalendar();
    } else if (mouseClick) {
        c_.calendar.openDefaultUser = false;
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
    c_.owner.chooseUserStartUp(selected);
    close();
}

void ChooseUser::quitButton_Action() { quitButtonAction(); }

void ChooseUser::quitButtonAction() { quitApplication(); }

void ChooseUser::AddUserButton_Action()
{
    AddUser::show([chooser = QPointer<ChooseUser>(this)](const std::string& name) {
        if (chooser)
            chooser->AddUserAction(name);
    });
}

void ChooseUser::AddUserAction(const std::string& name)
{
    if (const std::string problem = calendarNameFormProblem(name); !problem.empty()) {
        showSorryNotice(problem);
        return;
    }
    c_.owner.checkUsersFolder();
    // A name taken in the DataFolder is said to be taken, also when it is one of Tibbet's own
    // files there: that it is reserved is the answer for a name not yet in use.
    const FolderItem folder = dataFolder().child(name);
    if (folder.exists()) {
        showSorryNotice("This user already exists.");
        return;
    }
    if (const std::string problem = calendarNameProblem(name); !problem.empty()) {
        showSorryNotice(problem);
        return;
    }
    if (!folder.createFolder()) {
        showSorryNotice("The calendar could not be created: its folder cannot be made in " + dataFolder().pathString()
                        + ".");
        return;
    }
    addCalendarRow(userlist, name);
    // A default file that cannot be written has been reported; the calendar is there all the
    // same, and its preferences are made again when it is opened.
    (void)c_.owner.writeOrigPrefs(folder.child(name + " Prefs"));
}

void ChooseUser::DelUserButton_Action()
{
    const std::string name = selectedCalendar();
    // The calendar in use stays: the window still holds its month and would bring it back.
    if (!name.empty() && name == c_.calendar.user) {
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
    if (c_.calendar.defaultUser == name) {
        c_.calendar.openDefaultUser = false;
        c_.calendar.defaultUser.clear();
        storeGlobalPrefs(std::string());
    }
    userlist_Change();
}

void ChooseUser::cancel_Action()
{
    quitButton->show();
    cancel->hide();
    CalWindow& window = c_.owner.calWindow();
    if (shownMonthHasFile())
        c_.owner.readPrefsInto(window);
    window.loadShownMonth();
    bringToFront(window);
    c_.owner.readUsersColors();
    close();
}

// The close box closes the chooser without any of its actions; a closed chooser is ended,
// so the next use makes a fresh one from its design.
void ChooseUser::closeEvent(QCloseEvent* event)
{
    gChooser.forget(this);
    event->accept();
}
