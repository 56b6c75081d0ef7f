// The menu bar in each state of the application: which items are enabled, checked and visible
// when a menu opens or a shortcut is pressed, and the application's menu commands.

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QKeySequence>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/gui_fixture.h"
#include "editing/edit_date.h"
#include "support/hang_guard.h"

namespace {

using Names = std::set<std::string>;

// Enabled by the calendar window's update, and by nothing else.
const Names kCalendarWindowItems = {
    "ActionChangeMonth", "ActionEditDate", "AppleAboutTibbet", "FilePageSetup",    "FilePrint",
    "ActionEditSpecial", "ActionClearCalendar", "FileChangeUser", "EditEditFlagColors", "EditQuickFlagColor",
    "sub1",              "FileSave",       "FileOpen",          "FileExportAsPict", "FileExportAsHTML",
    "FileExportAsText"};
// Enabled whatever is in front: the application's update and the auto-enabled items.
const Names kAlwaysEnabled = {"FileTibbetPrefs", "FileHTMLOptions", "FileExportAsText", "FileTranslations",
                              "FileQuit"};

Names unite(Names a, const Names& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

void collect(const QMenu* menu, Names& enabled, Names& all)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        all.insert(menus::nameOf(a));
        if (a->isEnabled())
            enabled.insert(menus::nameOf(a));
        if (a->menu())
            collect(a->menu(), enabled, all);
    }
}

// The items of the four menus, and those of them enabled.
void collectMenus(Names& enabled, Names& all)
{
    for (const char* name : {"UntitledMenu5", "UntitledMenu2", "UntitledMenu0", "HelpMenu"})
        collect(Menu::instance().menu(name), enabled, all);
}

Names enabledItems()
{
    Names enabled, all;
    collectMenus(enabled, all);
    return enabled;
}

Names allItems()
{
    Names enabled, all;
    collectMenus(enabled, all);
    return all;
}

bool declaredUnbound(const std::string& name)
{
    return std::any_of(std::begin(cmd::kDeliberatelyUnbound), std::end(cmd::kDeliberatelyUnbound),
                       [&name](menus::ItemName unbound) { return unbound.view() == name; });
}

// Opens the File menu of the window's menu bar with its mnemonic, as a person would, and closes
// it again; the menus are brought up to date as it opens.
void openFileMenu(QWidget* window)
{
    QMenu* file = Menu::instance().menu("UntitledMenu5");
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, kHangGuardMs)) << "waited for the File menu to show";
    file->hide();
}

} // namespace

class MenusTest : public GuiTest {};

TEST_F(MenusTest, EnablingFollowsTheWindowInFrontInEveryState)
{
    const Names calendarInFront = unite(kCalendarWindowItems, kAlwaysEnabled);
    const Names nothingInFront = unite(kAlwaysEnabled, {"FileNewCalendarWindow"});

    // No calendar yet: the chooser is in front.
    startWithCalendars({"Alice"});
    ASSERT_TRUE(ChooseUser::existing());
    activate(ChooseUser::existing());
    menus::update();
    EXPECT_EQ(enabledItems(), nothingInFront) << "no calendar";

    // A calendar, its window in front.
    CalWindow& window = openCalendar("Alice");
    openFileMenu(&window);
    EXPECT_EQ(enabledItems(), calendarInFront) << "calendar";

    // Another window in front of the calendar window: only the application's items.
    About::show();
    activate(About::existing());
    menus::update();
    EXPECT_EQ(enabledItems(), unite(kAlwaysEnabled, {})) << "About in front, calendar window visible";
    delete About::existing();

    // The window hidden while the calendar is changed.
    activate(&window);
    ASSERT_TRUE(menus::trigger(cmd::FileChangeUser));
    EXPECT_FALSE(window.isVisible());
    activate(ChooseUser::existing());
    menus::update();
    EXPECT_EQ(enabledItems(), nothingInFront) << "window hidden";
    ChooseUser::existing()->cancel->click();

    // A protected file: the same items as any calendar.
    closeAll();
    CalWindow& protectedWindow = openProtected();
    ASSERT_EQ(app().calendar.user, kProtectedUser);
    openFileMenu(&protectedWindow);
    EXPECT_EQ(enabledItems(), calendarInFront) << "protected";

    // After the protected file: "Save Now?" over the chooser.
    ASSERT_TRUE(menus::trigger(cmd::FileChangeUser));
    ASSERT_EQ(app().calendar.user, kNoUser);
    ASSERT_TRUE(DiscardChanges::existing());
    activate(DiscardChanges::existing());
    menus::update();
    EXPECT_EQ(enabledItems(), nothingInFront) << "after protected";
    EXPECT_FALSE(menus::isEnabled(cmd::EditUndo));
}

TEST_F(MenusTest, StandInWindowHoldsTheMenusWhileNoOtherWindowIsShown)
{
    CalWindow& window = openCalendar("Default");
    QMenuBar* bar = standIn().menuBar();
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Action", "&Help"}));

    // The calendar window closed: New Calendar Window, from the stand-in, brings it back.
    window.close();
    flushDeletes();
    ASSERT_EQ(app().existingCalWindow(), nullptr);
    activate(&standIn());
    openFileMenu(&standIn());
    EXPECT_EQ(enabledItems(), unite(kAlwaysEnabled, {"FileNewCalendarWindow"}));
    EXPECT_FALSE(menus::isEnabled(cmd::ActionChangeMonth));
    EXPECT_EQ(app().existingCalWindow(), nullptr);
    makeWindowAhead();
    QTest::keyClick(&standIn(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(app().existingCalWindow());
    EXPECT_TRUE(app().existingCalWindow()->isVisible());
    EXPECT_EQ(app().calendar.user, "Default");
}

TEST_F(MenusTest, NewCalendarWindowWithoutACalendarShowsTheChooser)
{
    for (const char* user : {"", kNoUser}) {
        startWithCalendars({"Alice"});
        delete ChooseUser::existing();
        app().calendar.user = user;
        activate(&standIn());
        QTest::keyClick(&standIn(), Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(ChooseUser::existing()) << user;
        EXPECT_TRUE(ChooseUser::existing()->isVisible());
        EXPECT_EQ(app().existingCalWindow(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(dataFolderPath() / kNoUser));
        closeAll();
    }
}

TEST_F(MenusTest, ShortcutsSeeTheCurrentStateNotAStaleOne)
{
    CalWindow& window = openProtected();
    // Left disabled by an update made while another window was in front.
    menus::setEnabled(cmd::ActionChangeMonth, false);
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(fake().messages,
              std::vector<std::string>{
                  "I'm sorry but you can't change months when a saved file has been opened manually."});

    // New Calendar Window is disabled while the window is visible: Ctrl+N does nothing.
    fake().messages.clear();
    menus::setEnabled(cmd::FileNewCalendarWindow, true);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(ChooseUser::existing(), nullptr);
    EXPECT_EQ(app().calendar.user, kProtectedUser);
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(MenusTest, UpdateNeverMakesACalendarWindow)
{
    startWithCalendars({});
    delete ChooseUser::existing();
    activate(&standIn());
    openFileMenu(&standIn());
    EXPECT_EQ(app().existingCalWindow(), nullptr);
    EXPECT_TRUE(menus::isEnabled(cmd::FileNewCalendarWindow));
}

TEST_F(MenusTest, BackgroundPictureItemStaysHiddenAndAboutVisible)
{
    startWithCalendars({});
    EXPECT_FALSE(menus::isVisible(cmd::AppleBackgroundPictureOption));
    CalWindow& window = openCalendar("Default");

    // Whatever made the two items change, an update without Ctrl puts them back; with Ctrl
    // held it leaves them as they are.
    menus::setVisible(cmd::AppleBackgroundPictureOption, true);
    menus::setVisible(cmd::AppleAboutTibbet, false);
    fake().commandKey = true;
    openFileMenu(&window);
    EXPECT_TRUE(menus::isVisible(cmd::AppleBackgroundPictureOption));
    EXPECT_FALSE(menus::isVisible(cmd::AppleAboutTibbet));
    fake().commandKey = false;
    openFileMenu(&window);
    EXPECT_FALSE(menus::isVisible(cmd::AppleBackgroundPictureOption));
    EXPECT_TRUE(menus::isVisible(cmd::AppleAboutTibbet));
    EXPECT_TRUE(menus::isVisible(cmd::space));
}

TEST_F(MenusTest, ChangeMonthIsRefusedOnlyForAProtectedFile)
{
    for (const char* user : {"Default", kNoUser}) {
        openCalendar("Default");
        app().calendar.user = user;
        EXPECT_TRUE(menus::trigger(cmd::ActionChangeMonth));
        EXPECT_TRUE(fake().messages.empty()) << user;
        closeAll();
    }
    openProtected();
    EXPECT_TRUE(menus::trigger(cmd::ActionChangeMonth));
    EXPECT_EQ(fake().messages.size(), 1u);
}

TEST_F(MenusTest, ClearMonthAsksFirst)
{
    openCalendar("Default");
    ASSERT_TRUE(menus::trigger(cmd::ActionClearCalendar));
    Question* question = Question::existing();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->windowTitle(), "Are You Sure?");
    EXPECT_EQ(question->Statement->text(),
              "Are you sure you want to clear the month?  All information in this month will be lost.");
    EXPECT_EQ(question->pos->text(), "Clear Month");
    EXPECT_EQ(question->pos->width(), 95);
    EXPECT_EQ(question->pos->x(), 204);
    EXPECT_EQ(question->neg->text(), "Cancel");
    EXPECT_TRUE(question->neg->isVisibleTo(question));
}

TEST_F(MenusTest, ChangeCalendarHidesTheWindowAndShowsTheChooserInChangeMode)
{
    CalWindow& window = openCalendar("Default");
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QMenu* file = Menu::instance().menu("UntitledMenu5");
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, kHangGuardMs)) << "waited for the File menu to show";
    // Opened from the keyboard, the menu has its first item, Change Calendar, selected.
    ASSERT_EQ(file->activeAction(), menus::item(cmd::FileChangeUser));
    QTest::keyClick(file, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    ChooseUser* chooser = ChooseUser::existing();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->Info->text(), "Current Calendar:  Default");
    EXPECT_TRUE(chooser->Info->isVisibleTo(chooser));
    EXPECT_TRUE(chooser->cancel->isVisibleTo(chooser));
    EXPECT_TRUE(chooser->cancel->isEnabled());
    EXPECT_FALSE(chooser->quitButton->isVisibleTo(chooser));
}

// The cells are the only copy of changes no save has taken: a failed save keeps the calendar.
TEST_F(MenusTest, ChangeCalendarStaysWhenTheSaveFails)
{
    CalWindow& window = openCalendar("Default");
    window.grid().StaticText1[10].Text = "9\rEdit Special left this";
    fileFaults::setWriteFault([](const std::filesystem::path&) { return ENOSPC; });
    ASSERT_TRUE(menus::trigger(cmd::FileChangeUser));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(ChooseUser::existing() == nullptr || !ChooseUser::existing()->isVisible());
    EXPECT_EQ(app().calendar.user, "Default");
    EXPECT_EQ(window.grid().StaticText1[10].Text, "9\rEdit Special left this");
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("could not be saved"), std::string::npos);

    fileFaults::reset();
    ASSERT_TRUE(menus::trigger(cmd::FileChangeUser));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MenusTest, EveryItemKeepsItsShortcut)
{
    const std::pair<menus::ItemName, const char*> table[] = {
        {cmd::FileNewCalendarWindow, "Ctrl+N"}, {cmd::FileOpen, "Ctrl+O"},        {cmd::FileSave, "Ctrl+S"},
        {cmd::FilePrint, "Ctrl+P"},             {cmd::FileTibbetPrefs, "Ctrl+,"}, {cmd::FileHTMLOptions, "Ctrl+/"},
        {cmd::FileQuit, "Ctrl+Q"},              {cmd::EditUndo, "Ctrl+Z"},        {cmd::EditCut, "Ctrl+X"},
        {cmd::EditCopy, "Ctrl+C"},              {cmd::EditPaste, "Ctrl+V"},       {cmd::EditEditFlagColors, "Ctrl+F"},
        {cmd::ActionChangeMonth, "Ctrl+M"},     {cmd::ActionEditDate, "Ctrl+I"},  {cmd::ActionEditSpecial, "Ctrl+L"},
        {cmd::FileChangeUser, ""},              {cmd::ActionClearCalendar, ""},   {cmd::AppleAboutTibbet, ""},
    };
    for (const auto& [name, keys] : table)
        EXPECT_EQ(menus::item(name)->shortcut(), QKeySequence(QString::fromUtf8(keys))) << name.view();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menus::item(cmd::sub1, i)->shortcut(), QKeySequence(QString("Ctrl+%1").arg(i + 1)));
    EXPECT_EQ(menus::item(cmd::FileChangeUser)->text(), "C&hange Calendar...");
    EXPECT_EQ(Menu::instance().menu("HelpMenu")->actions().front()->text(), "About Tibbet...");
}

// A command whose handler was never bound does nothing when chosen; only the items declared
// deliberately unbound may have none, and those have none.
TEST_F(MenusTest, EveryItemIsBoundOrDeliberatelyUnbound)
{
    CalWindow& window = openCalendar("Default");
    const Names all = allItems();
    ASSERT_EQ(all.size(), 26u); // every item but the separators; the four quick flag colours share a name
    for (const std::string& name : all) {
        const menus::ItemName item(name);
        const bool bound = menus::hasApplicationHandler(item) || menus::hasWindowHandler(&window, item);
        if (declaredUnbound(name))
            EXPECT_FALSE(bound) << name << " is declared deliberately unbound but has a handler";
        else
            EXPECT_TRUE(bound) << name << " has no handler and is not declared deliberately unbound";
    }
}

TEST_F(MenusTest, EditCommandsActOnTheFocusedTextField)
{
    // A window whose update enables the Edit items, as the day editor's does.
    QMainWindow window;
    Menu::instance().attachTo(&window);
    auto* field = new QLineEdit(QStringLiteral("note"), &window);
    window.setCentralWidget(field);
    menus::setWindowUpdate(&window, [] {
        menus::setEnabled(cmd::EditCut, true);
        menus::setEnabled(cmd::EditPaste, true);
    });
    activate(&window);
    field->setFocus();
    field->selectAll();
    ASSERT_TRUE(menus::trigger(cmd::EditCut));
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(menus::trigger(cmd::EditCopy));
}

TEST_F(MenusTest, QuitWorksFromEveryWindow)
{
    int quits = 0;
    menus::bindApplication(cmd::FileQuit, [&quits](int) {
        ++quits;
        return true;
    });
    const auto pressCtrlQ = [](QWidget* w) { QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier); };

    startWithCalendars({"Alice"});
    activate(ChooseUser::existing());
    pressCtrlQ(ChooseUser::existing()->userlist);
    EXPECT_EQ(quits, 1) << "Choose Calendar";

    CalWindow& window = openCalendar("Alice");
    pressCtrlQ(&window);
    EXPECT_EQ(quits, 2) << "the calendar window, once";

    EditDate::showFromMenu(EditedGrid(window.grid(), window));
    EditDate* editor = EditDate::existing();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor, kHangGuardMs));
    pressCtrlQ(editor->info);
    EXPECT_EQ(quits, 3) << "Edit Date";
    delete editor;
    menus::bindApplication(cmd::FileQuit, {});
}

TEST_F(MenusTest, WithNoActiveWindowTheLastWindowUpIsInFront)
{
    CalWindow& window = openCalendar("Default");
    About::show();
    ASSERT_TRUE(About::existing());
    About::existing()->close();
    flushDeletes();
    // As when no window manager gives the focus back after a dialog closes.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    EXPECT_EQ(menus::frontWindow(), &window);
    menus::update();
    for (const menus::ItemName name :
         {cmd::FileChangeUser, cmd::FileOpen, cmd::FileSave, cmd::FilePageSetup, cmd::FilePrint})
        EXPECT_TRUE(menus::isEnabled(name)) << name.view();
}

// Once no menu is open, the calendar window has the keyboard again, as after a Ctrl shortcut: the
// arrows step the month, and a letter or Return opens no menu and runs no command, however the
// menu bar was reached (Alt alone included) and a menu opened and closed.
TEST_F(MenusTest, OnceNoMenuIsOpenTheKeysAreTheCalendarsAgain)
{
    CalWindow& w = openCalendar("Default");
    QWindow* window = w.windowHandle();
    QMenuBar* bar = w.menuBar();
    QAction* action = bar->actions().at(2);
    ASSERT_EQ(action->text(), "&Action");
    const auto key = [window](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window, k, modifiers);
        QCoreApplication::processEvents();
    };
    const auto shown = [] { return std::make_pair(app().calendar.date->month, app().calendar.date->year); };
    const auto actionMenuIsOpen = [action] { return QApplication::activePopupWidget() == action->menu(); };
    const auto clickAction = [&] {
        QTest::mouseClick(window, Qt::LeftButton, {}, bar->mapTo(&w, bar->actionGeometry(action).center()));
        EXPECT_TRUE(actionMenuIsOpen());
    };
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"Alt alone",
         [&] {
             // As the window system gives it: the press holds Alt, the release no longer does.
             QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(window, Qt::Key_Alt);
             QCoreApplication::processEvents();
         }},
        {"clicked open, Escape",
         [&] {
             clickAction();
             key(Qt::Key_Escape);
         }},
        {"clicked open, Escape twice",
         [&] {
             clickAction();
             key(Qt::Key_Escape);
             key(Qt::Key_Escape);
         }},
        {"Alt+A, Escape",
         [&] {
             key(Qt::Key_A, Qt::AltModifier);
             EXPECT_TRUE(actionMenuIsOpen());
             key(Qt::Key_Escape);
         }},
        {"Alt+A, Up, Return: Clear Month..., answered Cancel",
         [&] {
             key(Qt::Key_A, Qt::AltModifier);
             key(Qt::Key_Up);
             key(Qt::Key_Return);
             Question* question = Question::existing();
             ASSERT_TRUE(question && question->isVisible());
             QTest::mouseClick(question->neg, Qt::LeftButton);
             activate(&w);
         }},
    };
    const std::pair<int, int> june{6, 2024};
    const std::pair<int, int> may{5, 2024};
    // Each key and the month shown after it.
    const std::pair<Qt::Key, std::pair<int, int>> keys[] = {
        {Qt::Key_Left, may}, {Qt::Key_A, june}, {Qt::Key_Return, june}};
    for (const auto& [name, openAndClose] : openings) {
        for (const auto& [then, month] : keys) {
            SCOPED_TRACE(std::string(name) + ", then " + QKeySequence(then).toString().toStdString());
            ASSERT_TRUE(app().changeMonth(june.first, june.second, w.grid()));
            openAndClose();
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
            key(then);
            EXPECT_EQ(shown(), month);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            activate(&w);
        }
    }
    EXPECT_EQ(fake().beeps, 0);
}
