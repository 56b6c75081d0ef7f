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
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Action", "&Help"}));
    // Binding again adds nothing.
    window.AddMenuHandlers();
    EXPECT_EQ(window.menuBar()->actions().size(), 4);
}

TEST_F(CalWindowMenusTest, QuickFlagColorShortcutChecksOneItemAndSetsTheColour)
{
    CalWindow& window = openCalendar("Default");
    App& a = app();
    a.prefs.usersColors = {"Red\x01" "255-0-0", "Green\x01" "0-128-0", "Blue\x01" "0-0-255", "Grey\x01" "128-128-128", "",
                     ""};
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menus::isChecked("sub1", i), i == 2) << i;
    EXPECT_EQ(window.grid().quickFlagColor, "0-0-255");
    // Choosing the checked item again keeps it checked.
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(menus::isChecked("sub1", 2));
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(menus::isChecked("sub1", 0));
    EXPECT_FALSE(menus::isChecked("sub1", 2));
    EXPECT_EQ(window.grid().quickFlagColor, "255-0-0");
}

TEST_F(CalWindowMenusTest, TheWindowsUpdateEnablesOnlyItsItems)
{
    CalWindow& window = openCalendar("Default");
    menus::disableAutoItems();
    window.Event_EnableMenuItems();
    for (const char* name : {"ActionChangeMonth", "ActionEditDate", "AppleAboutTibbet", "FilePageSetup", "FilePrint",
                             "ActionEditSpecial", "ActionClearCalendar", "FileChangeUser", "EditEditFlagColors",
                             "EditQuickFlagColor", "FileSave", "FileOpen", "FileExportAsPict", "FileExportAsHTML",
                             "FileExportAsText"})
        EXPECT_TRUE(menus::isEnabled(name)) << name;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(menus::isEnabled("sub1", i));
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "FileTibbetPrefs",
                             "AppleBackgroundPictureOption"})
        EXPECT_FALSE(menus::isEnabled(name)) << name;
    // Visibility is not the window's business.
    menus::setVisible("AppleBackgroundPictureOption", false);
    window.Event_EnableMenuItems();
    EXPECT_FALSE(menus::isVisible("AppleBackgroundPictureOption"));
}

TEST_F(CalWindowMenusTest, AboutOpensFromTheCalendarWindow)
{
    openCalendar("Default");
    ASSERT_TRUE(menus::trigger("AppleAboutTibbet"));
    ASSERT_TRUE(About::existing());
    EXPECT_TRUE(About::existing()->isVisible());
    EXPECT_FALSE(About::existing()->isModal());
}
