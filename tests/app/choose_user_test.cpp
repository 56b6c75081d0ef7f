// "Choose Calendar" and "Add Calendar": the list, the default-calendar check box and the
// GlobalPrefsFile it writes, adding, refusing and deleting calendars, Cancel and Escape.

#include <cstdlib>

#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/gui_fixture.h"
#include "support/tab_chain.h"

namespace fs = std::filesystem;

// Drives the calendar chooser with simulated clicks and keys, then checks its widgets, the App
// fields, the files on disk and the beeps and messages recorded by the fake. Tests open it with
// chooserFor(), pick a row with select() and press a button; only the Cancel test goes through the
// menu, because it needs a calendar window to return to. Dialogs are found through their static
// existing(). A closed dialog can still be read until flushDeletes(), so loops call that before
// the next round.
class ChooseUserTest : public GuiTest {
protected:
    // The chooser over the calendars Alice, Bob and Carol, opened afresh with the App fields
    // as they are.
    ChooseUser& chooserFor(const std::string& user, bool openDefault, const std::string& defaultUser)
    {
        // Calendars are made only while the App has no date yet, so a test that started with its
        // own files, or a later round of a loop, keeps the folders it has.
        if (!app().calendar.date)
            startWithCalendars({"Alice", "Bob", "Carol"});
        makeWindowAhead();
        // existing() may be null, which delete accepts. References returned by an earlier call are
        // dead from here on.
        delete ChooseUser::existing();
        App& a = app();
        a.calendar.user = user;
        a.calendar.openDefaultUser = openDefault;
        a.calendar.defaultUser = defaultUser;
        ChooseUser::show(app().chooserContext());
        return *ChooseUser::existing();
    }

    // The rectangle from visualItemRect() is in viewport coordinates, so the click goes to the
    // viewport and not to the list itself. A failed ASSERT leaves only this helper; the calling
    // test runs on.
    static void select(ChooseUser& c, const char* name)
    {
        const auto rows = c.userlist->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        QTest::mouseClick(c.userlist->viewport(), Qt::LeftButton, {}, c.userlist->visualItemRect(rows[0]).center());
        ASSERT_EQ(c.selectedCalendar(), name);
    }

    // The stored text is the page setup, then "#&%", then, if there is a default calendar, "1#&%"
    // and its name. "PAGE#&%1#&%Bob" is page setup PAGE with default Bob; a lone "#&%" has
    // neither.
    std::string globalPrefs() const { return readFile(preferencesPath() / "Tibbet Prefs.pref"); }

    static QStringList rows(const ChooseUser& c)
    {
        QStringList r;
        for (int i = 0; i < c.userlist->count(); ++i)
            r << c.userlist->item(i)->text();
        return r;
    }

    std::set<std::string> dataFolderEntries() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dataFolderPath()))
            names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(ChooseUserTest, OpensOnTheCurrentCalendarOnlyWhenTheDefaultIsOn)
{
    // The current calendar Bob wins over the default calendar Carol; the default only decides
    // whether Bob is used at all. With it off, the first row, Alice, is selected.
    EXPECT_EQ(chooserFor("Bob", true, "Carol").selectedCalendar(), "Bob");
    EXPECT_EQ(chooserFor("Bob", false, "").selectedCalendar(), "Alice");
    EXPECT_EQ(rows(*ChooseUser::existing()), QStringList({"Alice", "Bob", "Carol"}));
    EXPECT_FALSE(ChooseUser::existing()->Info->isVisibleTo(ChooseUser::existing()));
    EXPECT_TRUE(ChooseUser::existing()->quitButton->isVisibleTo(ChooseUser::existing()));
}

TEST_F(ChooseUserTest, CheckBoxDecidesTheDefaultThatOkStores)
{
    // The order matters: the first three values index names[] in the loop, so SelectBob, 1, gives
    // "Bob", and s <= SelectCarol tells a row step from a step on the box.
    enum Step { SelectAlice, SelectBob, SelectCarol, ClickBox, SpaceOnBox };
    struct Case {
        const char* name;
        const char* defaultUser; // "" for none
        std::vector<Step> steps;
        const char* stored;
    };
    // With default Bob, moving on to Carol only unticks the box, and Bob stays stored. A tick
    // given to Alice in the same chooser is different: it is lost once Bob is selected, and no
    // default is stored.
    const Case cases[] = {
        {"selecting another row unticks and keeps the default", "Bob", {SelectBob, SelectCarol}, "#&%1#&%Bob"},
        {"ticking stores the selected calendar", "", {SelectAlice, ClickBox}, "#&%1#&%Alice"},
        {"unticking with the mouse removes the default", "Bob", {SelectBob, ClickBox}, "#&%"},
        {"a tick then another row removes the default", "", {SelectAlice, ClickBox, SelectBob}, "#&%"},
        {"space on the box counts as a click", "Bob", {SelectBob, SpaceOnBox}, "#&%"},
        {"nothing ticked stores no default", "", {SelectCarol}, "#&%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(preferencesPath() / "Tibbet Prefs.pref");
        ChooseUser& chooser = chooserFor("", *c.defaultUser != '\0', c.defaultUser);
        const char* names[] = {"Alice", "Bob", "Carol"};
        for (Step s : c.steps) {
            if (s <= SelectCarol)
                select(chooser, names[s]);
            else if (s == ClickBox)
                QTest::mouseClick(chooser.openAsDefaultUser, Qt::LeftButton);
            else
                QTest::keyClick(chooser.openAsDefaultUser, Qt::Key_Space);
        }
        const bool ticked = chooser.openAsDefaultUser->isChecked();
        const std::string selected = chooser.selectedCalendar();
        chooser.OKButton->click();
        EXPECT_EQ(globalPrefs(), c.stored);
        EXPECT_EQ(app().calendar.user, selected);
        EXPECT_FALSE(chooser.isVisible());
        // The box must be ticked exactly when the selected calendar is the stored default. In the
        // first case Carol is selected and Bob stored, so "#&%1#&%Carol" does not match and ticked
        // must be false.
        EXPECT_EQ(ticked, std::string(c.stored) == "#&%1#&%" + selected);
        flushDeletes();
    }
}

TEST_F(ChooseUserTest, OkKeepsThePageSetupOfTheFileItFinds)
{
    struct Case {
        const char* name;
        const char* global;                 // nullptr: no GlobalPrefsFile
        std::string legacy;                 // empty: no LegacyGlobalPrefsFile
        const char* stored;
    };
    // The chooser is opened without a default, so the "1" and the name in the old files go while
    // the page setup stays. The legacy file separates its fields with NUL bytes: the length 11
    // keeps them in the string, and the literal is split because "\01" would be one octal escape.
    // Without a NUL the whole text is page setup. Where both files exist the global one wins, PAGE
    // over OLD.
    const Case cases[] = {
        {"global file", "PAGE#&%1#&%Bob", std::string("OLD\0" "1\0Carol", 11), "PAGE#&%"},
        {"legacy file only", nullptr, std::string("OLD\0" "1\0Carol", 11), "OLD#&%"},
        {"legacy text file", nullptr, "OLDTEXT", "OLDTEXT#&%"},
        {"neither", nullptr, "", "#&%"},
    };
    startWithCalendars({"Alice", "Bob", "Carol"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(preferencesPath() / "Tibbet Prefs.pref");
        fs::remove(preferencesPath() / "Tibbet Prefs");
        if (c.global)
            writeFile(preferencesPath() / "Tibbet Prefs.pref", c.global);
        if (!c.legacy.empty())
            writeFile(preferencesPath() / "Tibbet Prefs", c.legacy);
        chooserFor("", false, "").OKButton->click();
        EXPECT_EQ(globalPrefs(), c.stored);
        flushDeletes();
    }
}

TEST_F(ChooseUserTest, OkWithNoRowSelectedBeepsAfterWritingThePreferences)
{
    ChooseUser& chooser = chooserFor("", false, "");
    chooser.userlist->clearSelection();
    chooser.OKButton->click();
    EXPECT_EQ(fake().beeps, 1);
    EXPECT_EQ(globalPrefs(), "#&%");
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_TRUE(app().calendar.user.empty());
}

TEST_F(ChooseUserTest, OkOpensTheCalendarEvenWhenThePreferencesCannotBeKept)
{
    // Without a GlobalPrefsFile, an older one that cannot be read: its page setup would be lost.
    fs::create_directories(preferencesPath() / "Tibbet Prefs");
    // The folder made in the file's place cannot be read as a file even by root, whom permission
    // bits would not stop.
    chooserFor("", false, "").OKButton->click();
    EXPECT_EQ(fake().messages, std::vector<std::string>{"The default calendar could not be remembered: \"Tibbet "
                                                        "Prefs\" cannot be read (Is a directory)."});
    EXPECT_EQ(app().calendar.user, "Alice");
    EXPECT_TRUE(app().calWindow().isVisible());
    // No new file may appear: it would be preferred to the older one from then on, and the unread
    // page setup would be passed over.
    EXPECT_FALSE(fs::exists(preferencesPath() / "Tibbet Prefs.pref"));
    fs::remove(preferencesPath() / "Tibbet Prefs");

    // No Preferences folder to write into.
    closeAll();
    fake().messages.clear();
    fs::remove_all(preferencesPath());
    // A plain file where the folder should be makes every path below it fail, for root as well.
    writeFile(preferencesPath(), "not a folder");
    chooserFor("", false, "").OKButton->click();
    EXPECT_EQ(fake().messages,
              std::vector<std::string>{
                  "The default calendar could not be remembered: the preferences file cannot be written."});
    EXPECT_EQ(app().calendar.user, "Alice");
}

TEST_F(ChooseUserTest, DoubleClickOpensTheCalendar)
{
    ChooseUser& chooser = chooserFor("", false, "");
    const auto bob = chooser.userlist->findItems("Bob", Qt::MatchExactly).front();
    const QPoint at = chooser.userlist->visualItemRect(bob).center();
    // A double click is a press and release, then the double-click press and its release.
    QTest::mouseClick(chooser.userlist->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(chooser.userlist->viewport(), Qt::LeftButton, {}, at);
    // The chooser may already be closed when this release arrives, so its list must stay alive
    // until flushDeletes().
    QTest::mouseRelease(chooser.userlist->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(app().calendar.user, "Bob");
    EXPECT_FALSE(chooser.isVisible());
    flushDeletes();

    // Below the last row, with no row selected: the OK steps run, and end with a beep.
    fs::remove(preferencesPath() / "Tibbet Prefs.pref");
    ChooseUser& again = chooserFor("", false, "");
    again.userlist->clearSelection();
    // Three rows do not reach the bottom of the list, so a point 5 pixels above the viewport's
    // lower edge lies on no row.
    const QPoint below(10, again.userlist->viewport()->height() - 5);
    QTest::mouseDClick(again.userlist->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(fake().beeps, 1);
    EXPECT_EQ(globalPrefs(), "#&%");
    EXPECT_TRUE(again.isVisible());
}

TEST_F(ChooseUserTest, EscapeDoesNothingInTheCalendarDialogs)
{
    ChooseUser& chooser = chooserFor("", false, "");
    // A plain QDialog is rejected, and so hidden, by Escape; these dialogs have to stop that.
    QTest::keyClick(&chooser, Qt::Key_Escape);
    EXPECT_TRUE(chooser.isVisible());
    chooser.AddUserButton->click();
    AddUser* add = AddUser::existing();
    ASSERT_TRUE(add);
    QTest::keyClick(add->namefield, Qt::Key_Escape);
    EXPECT_TRUE(add->isVisible());
}

TEST_F(ChooseUserTest, TabFollowsTheDesignWithOkLast)
{
    ChooseUser& chooser = chooserFor("", false, "");
    activate(&chooser);
    // This chooser was opened with no calendar on screen: Quit is in the chain and Cancel is not.
    EXPECT_EQ(tabChain(chooser.userlist), (std::vector<std::string>{"userlist", "openAsDefaultUser", "Add Calendar",
                                                                      "Delete Calendar", "Quit", "OK"}));
    chooser.AddUserButton->click();
    AddUser* add = AddUser::existing();
    ASSERT_TRUE(add);
    activate(add);
    EXPECT_EQ(tabChain(add->namefield), (std::vector<std::string>{"namefield", "Cancel", "OK"}));
}

TEST_F(ChooseUserTest, AddCalendarMakesTheFolderAndItsPreferences)
{
    ChooseUser& chooser = chooserFor("", false, "");
    select(chooser, "Bob");
    chooser.AddUserButton->click();
    AddUser* add = AddUser::existing();
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->isVisible());
    EXPECT_EQ(add->namefield->text(), "");
    // Qt reads "&" in button and label text as a shortcut mark; in a calendar name it must reach
    // the row and the folder unchanged.
    QTest::keyClicks(add->namefield, "Work & Home");
    QTest::keyClick(add->namefield, Qt::Key_Return);
    EXPECT_FALSE(add->isVisible());

    EXPECT_EQ(rows(chooser), QStringList({"Alice", "Bob", "Carol", "Work & Home"}));
    EXPECT_EQ(chooser.selectedCalendar(), "Bob");
    EXPECT_TRUE(fs::is_regular_file(dataFolderPath() / "Work & Home" / "Work & Home Prefs"));
    // A default-made directory_iterator is the end, so the distance is the number of entries: the
    // preferences file and nothing left over beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataFolderPath() / "Work & Home"), fs::directory_iterator()), 1);
    EXPECT_EQ(Question::existing(), nullptr);
}

TEST_F(ChooseUserTest, AddCalendarRefusesNamesAndSaysWhy)
{
    ChooseUser& chooser = chooserFor("", false, "");
    writeFile(dataFolderPath() / "Translations.txt", "Sunday;");
    const std::set<std::string> before = dataFolderEntries();
    // A name in use is taken, whatever is in use under it; Tibbet's own names are reserved
    // while they are not.
    const std::pair<std::string, const char*> cases[] = {
        {"Alice", "This user already exists."},
        {"Translations.txt", "This user already exists."},
        {"HTML_Options.txt", "That name is reserved for Tibbet's own use.  Please choose another name."},
        {"", "Please type a name for the new calendar."},
        {"a/b", "A calendar name cannot contain \"/\"."},
        {"..", "A calendar name cannot begin with \".\"."},
        {".hidden", "A calendar name cannot begin with \".\"."},
        {"a\x01" "b", "A calendar name cannot contain control characters."},
        {std::string("a\0b", 3), "A calendar name cannot contain control characters."},
        {"Caf\xC2\xAE", "A calendar name cannot contain \"\xC2\xAE\"."},
        {"a#&%b", "A calendar name cannot contain \"#&%\"."},
        {kProtectedUser, "That name is reserved for Tibbet's own use.  Please choose another name."},
        {kNoUser, "That name is reserved for Tibbet's own use.  Please choose another name."},
        {std::string(201, 'x'), "That name is too long.  Please choose a shorter name."},
    };
    // The names go straight to AddUserAction() and not through the text field, so NUL and control
    // characters arrive as they are. A name with "#&%" would break up the fields of the
    // preferences file, which uses it as the separator.
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        chooser.AddUserAction(name);
        Question* notice = Question::existing();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->windowTitle(), "I'm Sorry");
        EXPECT_EQ(notice->Statement->text().toStdString(), why);
        EXPECT_EQ(notice->pos->text(), "OK");
        EXPECT_FALSE(notice->neg->isVisibleTo(notice));
        notice->pos->click();
        EXPECT_FALSE(notice->isVisible());
        // Without this the next round's existing() could return the notice just closed.
        flushDeletes();
        EXPECT_EQ(dataFolderEntries(), before);
        EXPECT_EQ(chooser.userlist->count(), 3);
    }
    // 200 bytes is still a name.
    chooser.AddUserAction(std::string(200, 'x'));
    // The last notice was flushed in the loop, so a null here means that this name raised none.
    // The limit counts bytes: 200 pass and 201 do not.
    EXPECT_EQ(Question::existing(), nullptr);
    EXPECT_EQ(chooser.userlist->count(), 4);
}

TEST_F(ChooseUserTest, DeleteCalendarAsksThenRemovesTheFolderWithoutFollowingLinks)
{
    ChooseUser& chooser = chooserFor("", false, "");
    writeFile(dataFolderPath() / "Bob" / "March 2009.tib", "month");
    writeFile(dataFolderPath() / "Bob" / "old" / "notes", "notes");
    writeFile(home() / "keep" / "precious.txt", "precious");
    // The link leads out of the data folder. A deletion that went through it would remove
    // precious.txt, which is read back at the end.
    fs::create_directory_symlink(home() / "keep", dataFolderPath() / "Bob" / "link");
    select(chooser, "Bob");

    // Cancel keeps everything.
    chooser.DelUserButton->click();
    Question* question = Question::existing();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->windowTitle(), "Are You Sure?");
    EXPECT_EQ(question->Statement->text(), "Are you sure you want to delete Bob?");
    EXPECT_EQ(question->pos->text(), "Delete");
    EXPECT_EQ(question->neg->text(), "Cancel");
    question->neg->click();
    EXPECT_FALSE(question->isVisible());
    flushDeletes();
    EXPECT_TRUE(fs::exists(dataFolderPath() / "Bob" / "March 2009.tib"));

    // Escape answers Cancel; the close box answers nothing.
    for (const bool escape : {true, false}) {
        chooser.DelUserButton->click();
        question = Question::existing();
        if (escape)
            QTest::keyClick(question, Qt::Key_Escape);
        else
            question->close();
        EXPECT_FALSE(question->isVisible());
        flushDeletes();
        EXPECT_TRUE(fs::exists(dataFolderPath() / "Bob" / "March 2009.tib"));
    }

    chooser.DelUserButton->click();
    question = Question::existing();
    ASSERT_TRUE(question);
    question->pos->click();
    EXPECT_FALSE(question->isVisible());
    // Bob holds files, a subfolder and a link, so the whole tree has to go, with the link removed
    // as a link.
    EXPECT_FALSE(fs::exists(dataFolderPath() / "Bob"));
    EXPECT_EQ(readFile(home() / "keep" / "precious.txt"), "precious");
    EXPECT_EQ(rows(chooser), QStringList({"Alice", "Carol"}));
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(ChooseUserTest, DeleteWithNothingSelectedAsksAndDeletesNothing)
{
    ChooseUser& chooser = chooserFor("", false, "");
    chooser.userlist->clearSelection();
    chooser.DelUserButton->click();
    ASSERT_TRUE(Question::existing());
    // With no row the name is empty. Appending an empty name to the data folder's path gives the
    // data folder itself, so Delete must stop short of removing anything.
    EXPECT_EQ(Question::existing()->Statement->text(), "Are you sure you want to delete ?");
    Question::existing()->pos->click();
    EXPECT_EQ(rows(chooser), QStringList({"Alice", "Bob", "Carol"}));
}

TEST_F(ChooseUserTest, DeletingTheDefaultCalendarForgetsIt)
{
    startWithCalendars({"Alice", "Bob", "Carol"});
    // The file and the App fields must agree before the chooser opens: the file supplies the page
    // setup to keep, the fields the default to forget.
    writeFile(preferencesPath() / "Tibbet Prefs.pref", "PAGE#&%1#&%Bob");
    ChooseUser& chooser = chooserFor("", true, "Bob");
    select(chooser, "Bob");
    EXPECT_TRUE(chooser.openAsDefaultUser->isChecked());
    chooser.DelUserButton->click();
    Question::existing()->pos->click();
    EXPECT_FALSE(app().calendar.openDefaultUser);
    // The default goes at once, without OK, and the page setup PAGE stays.
    EXPECT_EQ(globalPrefs(), "PAGE#&%");
    EXPECT_FALSE(chooser.openAsDefaultUser->isChecked());
}

TEST_F(ChooseUserTest, TheCalendarInUseIsNotDeleted)
{
    ChooseUser& chooser = chooserFor("Bob", false, "");
    select(chooser, "Bob");
    chooser.DelUserButton->click();
    ASSERT_TRUE(Question::existing());
    // The refusal comes in place of the "Are You Sure?" question, so no button here can lead to a
    // deletion.
    EXPECT_EQ(Question::existing()->windowTitle(), "I'm Sorry");
    EXPECT_EQ(Question::existing()->pos->text(), "OK");
    Question::existing()->pos->click();
    EXPECT_TRUE(fs::is_directory(dataFolderPath() / "Bob"));
    EXPECT_EQ(chooser.userlist->count(), 3);
}

TEST_F(ChooseUserTest, AFailedDeletionIsReportedAndTheRowStays)
{
    ChooseUser& chooser = chooserFor("", false, "");
    const fs::path locked = dataFolderPath() / "Bob" / "locked";
    writeFile(locked / "entry", "x");
    // An entry that cannot be removed: a read-only folder stops anyone but the superuser, an
    // immutable file stops the superuser too.
    const bool root = geteuid() == 0;
    // The quotes keep a path with spaces in one piece for the shell. The command also fails where
    // chattr is missing or the file system has no such flag, and then the test is skipped.
    const std::string immutable = "chattr +i '" + (locked / "entry").string() + "' 2>/dev/null";
    if (root && std::system(immutable.c_str()) != 0)
        GTEST_SKIP() << "no way to make an undeletable file here";
    // Removing an entry needs write permission on the folder that holds it, so the lock goes on
    // the folder and not on the file.
    if (!root)
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    select(chooser, "Bob");
    chooser.DelUserButton->click();
    Question::existing()->pos->click();
    // The lock is undone before the checks: a failed ASSERT ends the test, and the locked entry
    // would then be left for the cleanup to trip over.
    if (root)
        EXPECT_EQ(std::system(("chattr -i '" + (locked / "entry").string() + "'").c_str()), 0);
    else
        fs::permissions(locked, fs::perms::owner_all);

    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_EQ(fake().messages[0].rfind("The calendar \"Bob\" could not be deleted completely.", 0), 0u);
    EXPECT_EQ(rows(chooser), QStringList({"Alice", "Bob", "Carol"}));
    EXPECT_TRUE(fs::exists(locked / "entry"));
}

TEST_F(ChooseUserTest, CancelGoesBackToTheCalendarThatWasShown)
{
    startWithCalendars({"Alice", "Bob"});
    CalWindow& window = openCalendar("Alice");
    ASSERT_TRUE(menus::trigger(cmd::FileChangeUser));
    ChooseUser* chooser = ChooseUser::existing();
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(window.isVisible());
    select(*chooser, "Bob");
    // Selecting Bob changed only the row. The App's calendar and the stored default change on OK,
    // so Cancel leaves Alice in use and writes no file.
    chooser->cancel->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(app().calendar.user, "Alice");
    EXPECT_FALSE(fs::exists(preferencesPath() / "Tibbet Prefs.pref"));
}
