// HT&ML Options... opens the one profile editor over the application's profiles; its close, and
// a quit while it is open, save them to HTML_Options.txt, except what start-up could not read.
// Profiles that cannot be written are reported, and the quit stops.

#include <functional>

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
        EXPECT_TRUE(menus::trigger(cmd::FileHTMLOptions));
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

// Profile sets whose file would be over 1 MB: one loaded from a file of 204 KB (each line of
// empty fields is written back with every colour spelt out, 89 bytes) and one grown in the run.
struct UnwritableSet {
    const char* what;
    std::string file;                    // HTML_Options.txt at start
    std::function<void(App&)> grow;      // after start, before the editor opens
    std::function<void(App&)> shrink;    // makes the set writable
};

std::vector<UnwritableSet> unwritableSets()
{
    std::string emptyLines;
    for (int n = 0; n < 12000; ++n)
        emptyLines += std::string(15, '\x05') + "\r\n";
    return {
        {"12,000 lines of empty fields", emptyLines, [](App&) {},
         [](App& a) {
             HTMLOptionsDictionary first;
             for (std::size_t n = 0; n < 10; ++n)
                 first.append(a.html.HTMLOptDict->entries()[n].first, a.html.HTMLOptDict->entries()[n].second);
             *a.html.HTMLOptDict = std::move(first);
         }},
        {"a head text of 1 MB", "Kept\x05\r\n",
         [](App& a) {
             auto big = std::make_shared<HTMLExportOpts>();
             big->headTag.assign(kHTMLOptionsMaxBytes, 'x');
             a.html.HTMLOptDict->setValue("9", big);
         },
         [](App& a) { (*a.html.HTMLOptDict->find("9"))->headTag = "short"; }},
    };
}

TEST_F(HTMLProfilesMenu, ASetThatCannotBeWrittenIsReportedOnceAndTheEditorStillCloses)
{
    for (const UnwritableSet& set : unwritableSets()) {
        SCOPED_TRACE(set.what);
        resetApp();
        closeAll();
        fake().messages.clear();
        writeFile(filePath(), set.file);
        startWithCalendars({});
        set.grow(app());
        const std::size_t count = app().html.HTMLOptDict->count();
        openEditor().close();
        flushDeletes();
        EXPECT_EQ(HTMLcustom::existing(), nullptr);
        ASSERT_EQ(fake().messages.size(), 1u);
        EXPECT_NE(fake().messages[0].find("larger than 1 MB"), std::string::npos) << fake().messages[0];
        EXPECT_EQ(readFile(filePath()), set.file);
        EXPECT_EQ(app().html.HTMLOptDict->count(), count); // kept for the run

        // Made writable, the next close writes it.
        set.shrink(app());
        openEditor().close();
        flushDeletes();
        EXPECT_EQ(fake().messages.size(), 1u);
        EXPECT_EQ(readFile(filePath()), htmlOptionsFileText(*app().html.HTMLOptDict));
    }
}

TEST_F(HTMLProfilesMenu, QuitStopsWhenTheEditorsProfilesCannotBeWritten)
{
    const UnwritableSet set = unwritableSets()[1];
    writeFile(filePath(), set.file);
    CalWindow& w = openCalendar("Default");
    set.grow(app());
    w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate)].Text = "2\rnot saved by a stopped quit";
    HTMLcustom& e = openEditor();
    fake().messages.clear();

    EXPECT_TRUE(menus::trigger(cmd::FileQuit));
    flushDeletes();
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("larger than 1 MB"), std::string::npos);
    EXPECT_EQ(readFile(filePath()), set.file);
    ASSERT_EQ(HTMLcustom::existing(), &e);
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(w.grid().shownMonthFile().exists()) << "the quit went on and saved the month";
}

TEST_F(HTMLProfilesMenu, TheExportDialogListsTheProfilesAsTheEditorLeftThem)
{
    writeFile(filePath(), fixture("html_options/HTML_Options.txt")); // "Default Profile", "Dark"
    openCalendar("Default"); // in front: Export To HTML is its command
    HTMLcustom& e = openEditor();
    e.profileList->setCurrentRow(0);
    e.addRemoveButtons_MouseDown(1000, 0); // removes "Default Profile"
    e.addRemoveButtons_MouseUp();
    e.addProfile();
    e.profileList->closePersistentEditor(e.profileList->item(1));
    e.profileList->item(1)->setText("Work");
    e.profileList->item(0)->setText("Night");

    EXPECT_TRUE(menus::trigger(cmd::FileExportAsHTML));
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
