// The calendar window's part of the menus: its menu bar, its update and its commands.

#include <QMenuBar>

#include "app/gui_fixture.h"

class CalWindowMenusTest : public GuiTest {};

TEST_F(CalWindowMenusTest, EveryCalendarWindowShowsTheMenuBarAndBindsItsCommands)
{
    CalWindow& window = openCalendar("Default");
    ASSERT_TRUE(menus::hasWindowBindings(&window));
    QStringList titles;
    for (QAction* a : window.menuBar()->actions())
        titles << a->text();
    // The ampersands are part of the action's text: Qt uses them to mark the letter for keyboard
    // access.
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Action", "&Help"}));
    // Binding again adds nothing.
    window.AddMenuHandlers();
    EXPECT_EQ(window.menuBar()->actions().size(), 4);
}

TEST_F(CalWindowMenusTest, QuickFlagColorShortcutChecksOneItemAndSetsTheColour)
{
    CalWindow& window = openCalendar("Default");
    App& a = app();
    // Each entry is a name, the byte 1 and a colour. The literals are split after \x01 because the
    // escape would otherwise run on into the digits of the colour.
    a.prefs.usersColors = {"Red\x01" "255-0-0", "Green\x01" "0-128-0", "Blue\x01" "0-0-255", "Grey\x01" "128-128-128", "",
                     ""};
    // The shortcut's digit counts from 1 and the items from 0, so Ctrl+3 checks item 2 and sets
    // the third colour, "0-0-255".
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menus::isChecked(cmd::sub1, i), i == 2) << i;
    EXPECT_EQ(window.grid().quickFlagColor, "0-0-255");
    // Choosing the checked item again keeps it checked.
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(menus::isChecked(cmd::sub1, 2));
    // Moving to another item must also clear the old check, as only one colour can be the quick
    // one.
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(menus::isChecked(cmd::sub1, 0));
    EXPECT_FALSE(menus::isChecked(cmd::sub1, 2));
    EXPECT_EQ(window.grid().quickFlagColor, "255-0-0");
}

TEST_F(CalWindowMenusTest, TheWindowsUpdateEnablesOnlyItsItems)
{
    CalWindow& window = openCalendar("Default");
    // Everything automatic is switched off first, so an item found enabled afterwards was enabled
    // by the window's own update.
    menus::disableAutoItems();
    window.Event_EnableMenuItems();
    for (const menus::ItemName name :
         {cmd::ActionChangeMonth, cmd::ActionEditDate, cmd::AppleAboutTibbet, cmd::FilePageSetup, cmd::FilePrint,
          cmd::ActionEditSpecial, cmd::ActionClearCalendar, cmd::FileChangeUser, cmd::EditEditFlagColors,
          cmd::EditQuickFlagColor, cmd::FileSave, cmd::FileOpen, cmd::FileExportAsPict, cmd::FileExportAsHTML,
          cmd::FileExportAsText})
        EXPECT_TRUE(menus::isEnabled(name)) << name.view();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(menus::isEnabled(cmd::sub1, i));
    // These stay as disableAutoItems left them, since the calendar window's update does not touch
    // them.
    for (const menus::ItemName name : {cmd::EditUndo, cmd::EditCut, cmd::EditCopy, cmd::EditPaste,
                                       cmd::FileTibbetPrefs, cmd::AppleBackgroundPictureOption})
        EXPECT_FALSE(menus::isEnabled(name)) << name.view();
    // Visibility is not the window's business.
    menus::setVisible(cmd::AppleBackgroundPictureOption, false);
    // The update runs again after the item was hidden; if it also set visibility, the item would
    // come back.
    window.Event_EnableMenuItems();
    EXPECT_FALSE(menus::isVisible(cmd::AppleBackgroundPictureOption));
}

TEST_F(CalWindowMenusTest, AboutOpensFromTheCalendarWindow)
{
    openCalendar("Default");
    ASSERT_TRUE(menus::trigger(cmd::AppleAboutTibbet));
    // Asserted rather than expected, because the next two checks go through this pointer.
    ASSERT_TRUE(About::existing());
    EXPECT_TRUE(About::existing()->isVisible());
    EXPECT_FALSE(About::existing()->isModal());
}
