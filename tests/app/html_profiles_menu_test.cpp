// HT&ML Options... opens the one profile editor over the application's profiles, and its close
// saves them to HTML_Options.txt, except what start-up could not read.

#include <QListWidget>
#include <QPlainTextEdit>

#include "gui_fixture.h"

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
    ASSERT_EQ(app().HTMLOptDict->count(), 1u);
    EXPECT_EQ((*app().HTMLOptDict->find("0"))->headTag, "<meta>\r<link>");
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
    HTMLcustom& e = openEditor();
    e.headField->setPlainText(QString(int(kHTMLOptionsMaxBytes), QLatin1Char('x')));
    e.close();
    flushDeletes();
    ASSERT_EQ(HTMLcustom::existing(), &e);
    EXPECT_TRUE(e.isVisible());
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("larger than 1 MB"), std::string::npos);
    EXPECT_EQ(readFile(filePath()), "Kept\x05\r\n");

    e.headField->setPlainText("short");
    e.close();
    flushDeletes();
    EXPECT_EQ(HTMLcustom::existing(), nullptr);
    EXPECT_EQ(app().HTMLOptDict->count(), 1u);
    EXPECT_NE(readFile(filePath()).find("Kept\x05\x05short\x05"), std::string::npos);
}

} // namespace
