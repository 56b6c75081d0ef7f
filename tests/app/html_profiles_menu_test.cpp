// HT&ML Options... opens the one profile editor over the application's profiles, and its close
// saves them to HTML_Options.txt, except what start-up could not read.

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

#include "gui_fixture.h"
#include "print/export_html.h"

namespace {

class HTMLProfilesMenu : public GuiTest {
protected:
    std::filesystem::path filePath() const { return dataFolderPath() / "HTML_Options.txt"; }
    static HTMLcustom& openEditor()
    {
        EXPECT_TRUE(menus::trigger("FileHTMLOptions"));
        HTMLcustom* e = HTMLcustom::existing();
        EXPECT_NE(e, nullptr);
        return *e;
    }
};

TEST_F(HTMLProfilesMenu, OneEditorWhoseCloseWritesTheProfiles)
{
    startWithCalendars({});
    HTMLcustom& e = openEditor();
    EXPECT_TRUE(e.isVisible());
    ASSERT_EQ(e.profileList->count(), 1);
    EXPECT_EQ(e.profileList->item(0)->text(), "Default Profile");
    EXPECT_EQ(&openEditor(), &e);
    e.headField->setPlainText("<meta>\n<link>");
    e.close();
    flushDeletes();
    EXPECT_EQ(HTMLcustom::existing(), nullptr);
    HTMLExportOpts expected;
    expected.name = "Default Profile";
    expected.headTag = "<meta>\r<link>";
    EXPECT_EQ(readFile(filePath()), expected.toSaveString() + "\r\n");
    EXPECT_TRUE(fake().messages.empty());

    // The next start reads the profile back.
    resetApp();
    closeAll();
    startWithCalendars({});
    ASSERT_EQ(app().html.HTMLOptDict->count(), 1u);
    EXPECT_EQ((*app().html.HTMLOptDict->find("0"))->headTag, "<meta>\r<link>");
}

TEST_F(HTMLProfilesMenu, AFileThatCouldNotBeReadAtStartIsLeftAsItIs)
{
    std::string tooLarge(kHTMLOptionsMaxBytes, 'x');
    tooLarge += "\x05\r\n";
    writeFile(filePath(), tooLarge);
    startWithCalendars({});
    HTMLcustom& e = openEditor();
    EXPECT_EQ(e.profileList->count(), 0);
    e.addProfile();
    e.close();
    flushDeletes();
    EXPECT_EQ(HTMLcustom::existing(), nullptr);
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("could not be read when Tibbet started, so it was left as it is"),
              std::string::npos);
    EXPECT_EQ(readFile(filePath()), tooLarge);
}

TEST_F(HTMLProfilesMenu, AProfileSetOverTheLimitKeepsTheEditorOpen)
{
    writeFile(filePath(), "Kept\x05\r\n");
    startWithCalendars({});
    auto big = std::make_shared<HTMLExportOpts>();
    big->headTag.assign(kHTMLOptionsMaxBytes, 'x');
    app().html.HTMLOptDict->setValue("9", big);
    HTMLcustom& e = openEditor();
    e.close();
    flushDeletes();
    ASSERT_EQ(HTMLcustom::existing(), &e);
    EXPECT_TRUE(e.isVisible());
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("larger than 1 MB"), std::string::npos);
    EXPECT_EQ(readFile(filePath()), "Kept\x05\r\n");

    big->headTag = "short";
    e.close();
    flushDeletes();
    EXPECT_EQ(HTMLcustom::existing(), nullptr);
    HTMLExportOpts kept = HTMLExportOpts::fromLine("Kept\x05");
    kept.calendarLineWidth = "1"; // the shown profile's blank line width is stored as "1"
    EXPECT_EQ(readFile(filePath()), kept.toSaveString() + "\r\n" + big->toSaveString() + "\r\n");
}

TEST_F(HTMLProfilesMenu, TheExportDialogListsTheProfilesAsTheEditorLeftThem)
{
    writeFile(filePath(), fixture("html_options/HTML_Options.txt")); // "Default Profile", "Dark"
    CalWindow& w = openCalendar("Default");
    HTMLcustom& e = openEditor();
    e.profileList->setCurrentRow(0);
    e.addRemoveButtons_MouseDown(1000, 0); // removes "Default Profile"
    e.addRemoveButtons_MouseUp();
    e.addProfile();
    e.profileList->closePersistentEditor(e.profileList->item(1));
    e.profileList->item(1)->setText("Work");
    e.profileList->item(0)->setText("Night");

    w._FileExportAsHTML_Action();
    ExportHTML* dialog = ExportHTML::existing();
    ASSERT_NE(dialog, nullptr);
    QStringList listed;
    for (int i = 0; i < dialog->ProfileDropMenu->count(); ++i)
        listed << dialog->ProfileDropMenu->itemText(i);
    EXPECT_EQ(listed, (QStringList{"No Profile", "Night", "Work"}));
    EXPECT_EQ((*app().html.HTMLOptDict->find("1"))->name, "Night");
    delete dialog;
}

} // namespace
