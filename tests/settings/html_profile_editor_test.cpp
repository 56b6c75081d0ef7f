// The HTML profile editor driven with clicks and keys over a profile dictionary, saved at its
// close into HTML_Options.txt in the test's home.

#include <deque>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTest>

#include "controls/number_field.h"
#include "controls/pictures.h"
#include "framework/folder_item.h"
#include "framework/picture.h"
#include "settings/html_help.h"
#include "settings/html_profile_editor.h"
#include "support/fake_services.h"
#include "support/hang_guard.h"
#include "support/temp_home.h"

namespace {

// Drives the editor window through synthetic mouse and key events and checks three places in turn:
// the controls, the in-memory dictionary and the written file. The fixture owns the dictionary and
// hands it to the editor with a save callback. An edit stays in the controls until another row is
// picked, a profile is added or the window closes, and is then stored in the profile shown; the
// close also runs the callback that writes the file. Colour answers and random draws are queued
// before the action that uses them, since the editor asks for them while it handles the event.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0, 0, 0);

// Owns everything the editor borrows: the dictionary it edits and the queue its random numbers
// come from. Both must outlive the window, so an editor is opened through open() and is gone
// before the fixture is.
class ProfileEditor : public TempHome {
protected:
    void TearDown() override
    {
        // A test that stops at a failed assertion leaves its windows open. They go first, while
        // the dictionary and the home folder their callbacks use still exist; deleting null, when
        // none is open, does nothing. The posted deletions of windows already closed are then
        // carried out before the home is torn down.
        delete HTMLcustom::existing();
        delete htmlHelp::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TempHome::TearDown();
    }

    std::filesystem::path filePath() const { return dataFolderPath() / "HTML_Options.txt"; }

    void load(const std::string& fixtureName) { parseHTMLOptions(fixture("html_options/" + fixtureName), profiles); }

    HTMLcustom& open()
    {
        // The data folder has to exist before the close, or the save callback would have nowhere
        // to write the file.
        std::filesystem::create_directories(dataFolderPath());
        // The callback runs at the editor's close and reports success just for Written; any other
        // outcome counts as a failed save.
        HTMLcustom& e = HTMLcustom::show(profiles, [this] {
            const FolderItem file(filePath());
            return saveHTMLOptions(profiles, &file) == HTMLOptionsSave::Written;
        });
        // Replaces the editor's random source, so the keys of added profiles can be foretold.
        // Draws are used up from the front, and 0.5 is given once the queue is empty.
        e.random = [this] {
            const double r = draws.empty() ? 0.5 : draws.front();
            if (!draws.empty())
                draws.pop_front();
            return r;
        };
        // Key events and focus checks depend on the active window, so no test goes on before the
        // editor has become it.
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, kHangGuardMs));
        return e;
    }

    static std::vector<std::string> rowNames(const HTMLcustom& e)
    {
        std::vector<std::string> names;
        for (int row = 0; row < e.profileList->count(); ++row)
            names.push_back(e.profileList->item(row)->text().toStdString());
        return names;
    }
    // Names in the dictionary's own order, which is also the order in the file. It can differ from
    // rowNames(), because sorting the list does not reorder the dictionary.
    std::vector<std::string> profileNames() const
    {
        std::vector<std::string> names;
        for (const auto& [key, opts] : profiles.entries())
            names.push_back(opts->name);
        return names;
    }
    const HTMLExportOpts& named(const std::string& name) const
    {
        for (const auto& [key, opts] : profiles.entries()) {
            if (opts->name == name)
                return *opts;
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and a default profile is returned for the caller's checks to run on. With
        // duplicate names the first entry in dictionary order is the one found.
        ADD_FAILURE() << "no profile " << name;
        static HTMLExportOpts none;
        return none;
    }

    static void clickRow(HTMLcustom& e, int row)
    {
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list widget around it.
        QTest::mouseClick(e.profileList->viewport(), Qt::LeftButton, {},
                          e.profileList->visualItemRect(e.profileList->item(row)).center());
    }
    static int addWidth() { return pictures::addButton()->width(); }
    // Add and Remove are two halves of one widget. These two presses pin the border between them:
    // x equal to the add picture's width still adds, and one pixel further removes.
    static void pressAdd(HTMLcustom& e) { click(e.addRemoveButtons, QPoint(addWidth(), 3)); }
    static void pressRemove(HTMLcustom& e) { click(e.addRemoveButtons, QPoint(addWidth() + 1, 3)); }
    static void click(QWidget* w, QPoint at = QPoint(4, 4))
    {
        // Press and release are sent one after the other at the same point. Tests that look at the
        // state in between send the two events themselves.
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }
    // Types into the row's name in place and commits it.
    static void rename(HTMLcustom& e, int row, const QString& name)
    {
        e.profileList->editItem(e.profileList->item(row));
        auto* editor = e.profileList->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Deletes the old name explicitly, so that an empty new name works too: keyClicks with no
        // characters would leave the selected text standing.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the commit is queued
        // The closed name editor is deleted later. Without this flush a second rename straight
        // afterwards could find the old line edit under the viewport instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Clicks into a one-line field, which selects its text, and types over it.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        // Lets queued work from the click finish, so the selection is in place before the first
        // key replaces it. With an empty text the function just clicks and leaves the selection to
        // be checked.
        QCoreApplication::processEvents();
        QTest::keyClicks(field, text);
    }
    void pick(ColorBox* box, const QColor& answer)
    {
        // The answer is queued before the click, because the picker is asked while the click is
        // being handled.
        fake().colorAnswers.push_back(answer);
        click(box);
    }

    HTMLOptionsDictionary profiles;
    std::deque<double> draws;
};

TEST_F(ProfileEditor, EditsReachTheFileAtTheCloseWithTheProfilesInOrder)
{
    load("HTML_Options.txt"); // "Default Profile", "Dark"
    // One draw for the one profile added below. 0.25 leads to key 30002, which fits 2 + floor(0.25
    // × 120000).
    draws = {0.25};
    HTMLcustom& e = open();
    EXPECT_EQ(e.windowTitle(), "Global HTML Export Options");
    EXPECT_EQ(rowNames(e), (std::vector<std::string>{"Default Profile", "Dark"}));
    EXPECT_EQ(e.selectedRow(), 0);
    EXPECT_EQ(e.pageTitleField->text(), "My calendar");
    typeInto(e.pageTitleField, "Home page");

    // Add: the shown profile keeps its edit, and the new one's name is open with all of it selected.
    QTest::mousePress(e.addRemoveButtons, Qt::LeftButton, {}, QPoint(addWidth(), 3));
    EXPECT_EQ(e.ButtonPressed, "add");
    EXPECT_EQ(named("Default Profile").pageTitle, "Home page");
    ASSERT_EQ(profiles.count(), 3u);
    EXPECT_TRUE(profiles.hasKey("30002"));
    EXPECT_EQ(e.selectedRow(), 2);
    auto* nameEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(nameEditor, nullptr);
    EXPECT_EQ(nameEditor->selectedText(), "Untitled Profile");
    QTest::mouseRelease(e.addRemoveButtons, Qt::LeftButton, {}, QPoint(addWidth(), 3));
    EXPECT_EQ(e.ButtonPressed, "");
    QTest::keyClicks(nameEditor, "Work");
    QTest::keyClick(nameEditor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The new profile starts with a blank title, although the controls showed "Home page" when Add
    // was pressed.
    EXPECT_EQ(named("Work").pageTitle, "");

    // Every attribute of the new profile, each colour box from its own start colour.
    typeInto(e.pageTitleField, "Work days");
    QTest::mouseClick(e.headField->viewport(), Qt::LeftButton);
    QTest::keyClicks(e.headField, "<meta a>");
    QTest::keyClick(e.headField, Qt::Key_Return);
    QTest::keyClicks(e.headField, "<style>");
    pick(e.pageColorPicker, QColor(0x01, 0x02, 0x03));
    // The remaining colour boxes are on the second panel, which has to be in front before they can
    // be clicked.
    e.HtmlPanel->setCurrentIndex(1);
    EXPECT_FALSE(e.pageColorPicker->isVisible());
    EXPECT_TRUE(e.titleColorSel->isVisible());
    // Each box gets a colour of its own, so two boxes stored in each other's place would show up
    // in the file.
    const std::pair<ColorBox*, QColor> boxes[] = {
        {e.titleColorSel, QColor(0x10, 0, 0)},   {e.lineColorSel, QColor(0x20, 0, 0)},
        {e.bgrdColorSel, QColor(0x30, 0, 0)},    {e.fontColorSel, QColor(0x40, 0, 0)},
        {e.weekdayColorSel, QColor(0x50, 0, 0)}, {e.flag1sel, QColor(0x61, 0, 0)},
        {e.flag2sel, QColor(0x62, 0, 0)},        {e.flag3sel, QColor(0x63, 0, 0)},
        {e.flag4sel, QColor(0x64, 0, 0)},
    };
    for (const auto& [box, colour] : boxes)
        pick(box, colour);
    typeInto(e.lineWidthField, "7");
    QTest::mouseClick(e.dayHighlightCheck, Qt::LeftButton);
    pick(e.dayHighlightColorSel, QColor(0xAB, 0xCD, 0xEF));

    // Eleven requests: the page colour, the nine boxes of the table and the highlight colour, in
    // the order they were clicked.
    ASSERT_EQ(fake().colorRequests.size(), 11u);
    const QColor starts[] = {kWhite, kBlack, kBlack, kWhite, kBlack, kBlack, QColor(0xFF, 0, 0),
                             QColor(0, 0, 0xFF), QColor(0, 0xFF, 0), QColor(0xFF, 0xFF, 0), QColor(0xF9, 0xFF, 0)};
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(fake().colorRequests[i].prompt, "Select a Color");
        EXPECT_EQ(fake().colorRequests[i].start, starts[i]) << i;
    }

    // The first row picked after the rename sorts the list and keeps the renamed profile shown.
    clickRow(e, 1);
    EXPECT_EQ(rowNames(e), (std::vector<std::string>{"Dark", "Default Profile", "Work"}));
    EXPECT_EQ(e.selectedRow(), 2);
    EXPECT_EQ(e.lineWidthField->text(), "7");
    EXPECT_EQ(named("Work").headTag, "<meta a>\r<style>");

    clickRow(e, 0);
    // "Dark" was loaded with the same title "Default Profile" had, so this is its own title and
    // not a lost edit. The edited "Home page" comes back once "Dark" is removed.
    EXPECT_EQ(e.pageTitleField->text(), "My calendar");
    pressRemove(e);
    EXPECT_EQ(rowNames(e), (std::vector<std::string>{"Default Profile", "Work"}));
    EXPECT_EQ(e.selectedRow(), 0);
    EXPECT_EQ(e.pageTitleField->text(), "Home page");
    rename(e, 0, "Home");

    e.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HTMLcustom::existing(), nullptr);
    EXPECT_TRUE(fake().messages.empty());
    EXPECT_EQ(readFile(filePath()),
              "Home\x05Home page\x05<meta charset=\"utf-8\">\x05" "FFFFFF\x05" "FFFFFF\x05" "000000\x05" "1\x05"
              "000000\x05" "000000\x05" "FF0000\x05" "0000FF\x05" "00FF00\x05" "FFFF00\x05" "000000\x05"
              "false\x05" "F9FF00\x05\r\n"
              "Work\x05Work days\x05<meta a>\r<style>\x05" "010203\x05" "300000\x05" "200000\x05" "7\x05"
              "100000\x05" "400000\x05" "610000\x05" "620000\x05" "630000\x05" "640000\x05" "500000\x05"
              "true\x05" "ABCDEF\x05\r\n");
}

TEST_F(ProfileEditor, ProfilesLeftUnchangedAreWrittenBackByteForByte)
{
    // Bytes that are not UTF-8, CR and LF line breaks in the head text, a line width longer
    // than the field takes.
    load("bytes_the_editor_keeps.txt");
    HTMLcustom& e = open();
    // A CR, an LF and a CR LF in the stored head are each shown as one line break. The written
    // file must therefore come from the stored bytes where nothing was edited, as the shown text
    // no longer tells them apart.
    EXPECT_EQ(e.headField->toPlainText(), QString::fromLatin1("<meta>\n<style>\n\np{}\n</style>\n"));
    EXPECT_EQ(e.lineWidthField->text(), "12");
    // Going to row 1 and back makes the editor store both profiles from their controls, the step
    // at which a shortened width or converted bytes could slip in.
    clickRow(e, 1);
    EXPECT_EQ(e.pageTitleField->text(), "  spaced  ");
    clickRow(e, 0);
    e.close();
    EXPECT_EQ(readFile(filePath()), fixture("html_options/bytes_the_editor_keeps.txt"));
}

TEST_F(ProfileEditor, RemovingSelectsTheFollowingRowAndEmptiesTheControlsAfterTheLast)
{
    for (const auto* n : {"A", "B", "C"}) {
        auto o = std::make_shared<HTMLExportOpts>();
        o->name = n;
        o->pageTitle = std::string("title ") + n;
        o->dayHighlight = true;
        profiles.setValue(std::string("k") + n, o);
    }
    HTMLcustom& e = open();
    pressRemove(e); // nothing selected is not possible at opening: row 0 goes
    EXPECT_EQ(rowNames(e), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(e.pageTitleField->text(), "title B");
    clickRow(e, 1);
    // This edit belongs to "C", which is removed next. It has to vanish with "C" and not be stored
    // in "B", the profile selected afterwards.
    typeInto(e.pageTitleField, "lost");
    pressRemove(e);
    EXPECT_EQ(rowNames(e), std::vector<std::string>{"B"});
    // "C" was the last row, so no row follows it and the selection moves up to "B".
    EXPECT_EQ(e.selectedRow(), 0);
    EXPECT_EQ(e.pageTitleField->text(), "title B");
    EXPECT_EQ(profileNames(), std::vector<std::string>{"B"});

    pressRemove(e);
    EXPECT_EQ(e.profileList->count(), 0);
    // With no row left, -1 stands for no profile shown, and later edits have nothing to be stored
    // in.
    EXPECT_EQ(e.lastRow, -1);
    EXPECT_TRUE(profiles.entries().empty());
    EXPECT_EQ(e.pageTitleField->text(), "");
    EXPECT_EQ(e.lineWidthField->text(), "");
    EXPECT_EQ(e.pageColorPicker->fillColor(), kWhite);
    for (ColorBox* black : {e.titleColorSel, e.lineColorSel, e.bgrdColorSel, e.fontColorSel, e.weekdayColorSel})
        EXPECT_EQ(black->fillColor(), kBlack) << black->objectName().toStdString();
    EXPECT_EQ(e.flag1sel->fillColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(e.flag4sel->fillColor(), QColor(0xFF, 0xFF, 0));
    EXPECT_TRUE(e.dayHighlightCheck->isChecked()); // as the last profile had it

    pressRemove(e); // nothing to remove
    EXPECT_EQ(e.profileList->count(), 0);
    pressAdd(e);
    ASSERT_EQ(e.profileList->count(), 1);
    EXPECT_EQ(e.lineWidthField->text(), "1");
    // A new profile brings its own defaults and takes nothing from the emptied controls: its
    // background is white where the box was black, and the highlight is off where the check box
    // was still ticked.
    EXPECT_EQ(e.bgrdColorSel->fillColor(), kWhite);
    EXPECT_FALSE(e.dayHighlightCheck->isChecked());
    e.close();
    // The new name was still open for editing at the close and was kept unchanged, so the record
    // equals that of a default-built profile. The close writes at once; the file can be read
    // before the window's posted deletion runs.
    EXPECT_EQ(readFile(filePath()), HTMLExportOpts().toSaveString() + "\r\n");
}

TEST_F(ProfileEditor, ARenamedProfileMovesWithTheSortAndOnlyTheShownProfileTakesTheEdits)
{
    for (const auto* n : {"B", "C", "D"}) {
        auto o = std::make_shared<HTMLExportOpts>();
        o->name = n;
        // The keys start out equal to the names. After the rename, key "D" still leads to the same
        // profile, now named "A", which shows that a rename changes the name and not the key.
        profiles.setValue(n, o);
    }
    HTMLcustom& e = open();
    clickRow(e, 2);
    rename(e, 2, "A");
    EXPECT_EQ(profiles.find("D")->get()->name, "A");
    EXPECT_EQ(rowNames(e), (std::vector<std::string>{"B", "C", "A"})); // not sorted yet
    typeInto(e.pageTitleField, "for A");
    clickRow(e, 0);
    EXPECT_EQ(rowNames(e), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(e.selectedRow(), 0);
    EXPECT_EQ(e.lastRow, 0);
    EXPECT_EQ(e.pageTitleField->text(), "for A");
    EXPECT_EQ(profiles.find("D")->get()->pageTitle, "for A");
    // Row 0 held "B" when it was clicked and holds "A" after the sort. A blank title here shows
    // that the edit followed the profile and not the clicked row.
    EXPECT_EQ(profiles.find("B")->get()->pageTitle, "");

    // An empty name and a name another profile has are taken as typed.
    rename(e, 1, "");
    rename(e, 2, "A");
    // In dictionary order: key "B" was at row 1 and is now empty, key "C" was at row 2 and is now
    // "A", and key "D" was already "A".
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"", "A", "A"}));
}

TEST_F(ProfileEditor, ANameStillBeingTypedIsSavedByEveryClose)
{
    const struct {
        const char* how;
        std::function<void(HTMLcustom&)> close;
    } closes[] = {
        {"the close box", [](HTMLcustom& e) { e.close(); }},
        {"a quit", [](HTMLcustom& e) { EXPECT_TRUE(e.closeForQuit()); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.how);
        // Both closes run in one test over the same fixture, so the dictionary is emptied and
        // loaded afresh for each.
        profiles.clear();
        load("HTML_Options.txt"); // "Default Profile", "Dark"
        HTMLcustom& e = open();
        pressAdd(e);
        auto* nameEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(nameEditor, nullptr);
        QTest::keyClicks(nameEditor, "Work");
        c.close(e); // before Return
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(HTMLcustom::existing(), nullptr);
        EXPECT_EQ(profileNames(), (std::vector<std::string>{"Default Profile", "Dark", "Work"}));
        HTMLOptionsDictionary saved;
        parseHTMLOptions(readFile(filePath()), saved);
        ASSERT_EQ(saved.count(), 3u);
        // Read back from the file, profiles are keyed by position from "0", so the third one has
        // key "2".
        EXPECT_EQ((*saved.find("2"))->name, "Work");
    }
}

TEST_F(ProfileEditor, AVeryLongHeadLineIsShownInPiecesAndKeptWhole)
{
    std::string longLine;
    // The piece is 10 characters long, so the line ends at exactly 10000.
    while (longLine.size() < 10000)
        longLine += "<metaname>";
    auto o = std::make_shared<HTMLExportOpts>();
    o->headTag = longLine + "\r<b>";
    profiles.setValue("1", o);
    HTMLcustom& e = open();
    const auto longestParagraph = [&e] {
        int longest = 0;
        // A text block's length counts its paragraph separator, hence the 1 taken off.
        for (QTextBlock b = e.headField->document()->begin(); b.isValid(); b = b.next())
            longest = std::max(longest, b.length() - 1);
        return longest;
    };
    const auto head = [&e] { return e.headField->headText().toStdString(); };
    EXPECT_LE(longestParagraph(), HeadField::kShownPieceLength);
    EXPECT_TRUE(head() == o->headTag); // (not printed: 10 KB)

    // A copy takes the line whole; a paste of it is shown in pieces again; CR LF pasted is one break.
    e.headField->selectAll();
    e.headField->copy();
    EXPECT_TRUE(QApplication::clipboard()->text().toStdString() == longLine + "\n<b>");
    // Everything is still selected after the copy, so the paste replaces the text with itself. The
    // next paste goes in at the end, behind "<b>".
    e.headField->paste();
    EXPECT_TRUE(head() == o->headTag);
    QApplication::clipboard()->setText(QStringLiteral("1\r\n2"));
    e.headField->paste();
    EXPECT_LE(longestParagraph(), HeadField::kShownPieceLength);

    // Return inside a piece after the first breaks the line just there.
    const int breakAt = 5000;
    QTextCursor at = e.headField->textCursor();
    // The long line comes first in the document and is cut into pieces of kShownPieceLength, so
    // the quotient is the number of the block and the remainder the column within it.
    at.setPosition(e.headField->document()->findBlockByNumber(breakAt / HeadField::kShownPieceLength).position() +
                   breakAt % HeadField::kShownPieceLength);
    e.headField->setTextCursor(at);
    e.headField->setFocus();
    QTest::keyClick(e.headField, Qt::Key_Return);
    const std::string edited = longLine.substr(0, breakAt) + "\r" + longLine.substr(breakAt) + "\r<b>1\r2";
    // Checked apart from the whole text because a failure here prints a short number: where the
    // first break really is.
    EXPECT_EQ(head().find('\r'), std::size_t(breakAt));
    EXPECT_TRUE(head() == edited);
    e.close();
    EXPECT_TRUE(profiles.find("1")->get()->headTag == edited);
}

TEST_F(ProfileEditor, NewKeysAreUnusedNumbersOfTwoOrMore)
{
    profiles.setValue("2", std::make_shared<HTMLExportOpts>());
    // The first two draws both give 2, which is taken, so the editor must draw again each time.
    // The third gives 120001, which fits 2 + floor(0.99999999 × 120000) = 2 + 119999.
    draws = {0.0, 0.0, 0.99999999};
    HTMLcustom& e = open();
    e.addProfile();
    EXPECT_EQ(e.keyOfRow(1), "120001");
    // The profile already under "2" is still there beside the new one; a key used twice would have
    // left a count of 1.
    EXPECT_TRUE(profiles.find("2")->get()->name == "Untitled Profile");
    EXPECT_EQ(profiles.count(), 2u);
}

TEST_F(ProfileEditor, ColourBoxesAndTheHighlightSwitch)
{
    profiles.setValue("1", std::make_shared<HTMLExportOpts>());
    auto lit = std::make_shared<HTMLExportOpts>();
    lit->dayHighlight = true;
    profiles.setValue("2", lit);
    HTMLcustom& e = open();
    e.HtmlPanel->setCurrentIndex(1);

    // An empty answer stands for a cancelled picker, after which the box keeps its colour.
    fake().colorAnswers.push_back(std::nullopt);
    click(e.fontColorSel);
    EXPECT_EQ(e.fontColorSel->fillColor(), kBlack);

    EXPECT_FALSE(e.dayHighlightColorSel->isEnabled());
    click(e.dayHighlightColorSel); // opens nothing: the fake fails on an unscripted picker
    QTest::mouseClick(e.dayHighlightCheck, Qt::LeftButton);
    EXPECT_TRUE(e.dayHighlightColorSel->isEnabled());
    QTest::mouseClick(e.dayHighlightCheck, Qt::LeftButton);
    // The switch was just turned off by hand, so the box can be enabled here only because the
    // second profile has its highlight on. Going back to the first disables it again.
    clickRow(e, 1);
    EXPECT_TRUE(e.dayHighlightColorSel->isEnabled());
    clickRow(e, 0);
    EXPECT_FALSE(e.dayHighlightColorSel->isEnabled());
    EXPECT_EQ(fake().colorRequests.size(), 1u);
}

TEST_F(ProfileEditor, LineWidthAndFocus)
{
    profiles.setValue("1", std::make_shared<HTMLExportOpts>());
    profiles.setValue("2", std::make_shared<HTMLExportOpts>());
    HTMLcustom& e = open();
    e.pageTitleField->setText("abc");
    typeInto(e.pageTitleField, "");
    EXPECT_EQ(e.pageTitleField->selectedText(), "abc");
    QTest::mouseClick(e.headField->viewport(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(e.headField->textCursor().hasSelection());

    e.HtmlPanel->setCurrentIndex(1);
    typeInto(e.lineWidthField, "");
    EXPECT_EQ(e.lineWidthField->selectedText(), "1");
    // Typed over the selected "1": the field takes two digits, so the 3 is dropped, and so is the
    // letter.
    QTest::keyClicks(e.lineWidthField, "123x");
    EXPECT_EQ(e.lineWidthField->text(), "12");
    QTest::keyClick(e.lineWidthField, Qt::Key_Backspace);
    QTest::keyClick(e.lineWidthField, Qt::Key_Backspace);
    // Called directly to store the controls while the focus stays in the field. Picking a row
    // would not do, as leaving the field turns the blank into "0" first.
    e.changeProfileAttributes("1"); // a blank width is stored as "1" and left blank
    EXPECT_EQ(profiles.find("1")->get()->calendarLineWidth, "1");
    EXPECT_EQ(e.lineWidthField->text(), "");

    // Another window coming up over the editor (the colour picker) or a popup menu over the
    // field is no move out of it.
    {
        // The inner scope destroys this window before the editor is activated again.
        QWidget picker;
        picker.show();
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker, kHangGuardMs));
        EXPECT_EQ(e.lineWidthField->text(), "") << "another window";
    }
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e, kHangGuardMs));
    // The popup check below means something only if the focus has really come back to the line
    // width field.
    ASSERT_EQ(QApplication::focusWidget(), e.lineWidthField);
    QMenu menu;
    menu.addAction(QStringLiteral("Paste"));
    menu.popup(e.lineWidthField->mapToGlobal(QPoint(2, 2)));
    menu.close();
    EXPECT_EQ(e.lineWidthField->text(), "") << "a popup";

    // A real move of the focus within the editor: the blank becomes "0", and the row change then
    // stores that, in place of the "1" stored earlier.
    e.dayHighlightCheck->setFocus();
    EXPECT_EQ(e.lineWidthField->text(), "0");
    clickRow(e, 1);
    EXPECT_EQ(profiles.find("1")->get()->calendarLineWidth, "0");
}

TEST_F(ProfileEditor, WithNoProfileTheListIsEmptyAndAnAddStartsIt)
{
    HTMLcustom& e = open();
    EXPECT_EQ(e.profileList->count(), 0);
    EXPECT_EQ(e.pageColorPicker->fillColor(), kWhite);
    // A title box that has shown no profile yet is white; after the last profile of a list is
    // removed it is black instead.
    EXPECT_EQ(e.titleColorSel->fillColor(), kWhite);
    // Removing from the empty list must do nothing; the single row after the Add confirms it.
    pressRemove(e);
    pressAdd(e);
    EXPECT_EQ(rowNames(e), std::vector<std::string>{"Untitled Profile"});
    EXPECT_EQ(e.titleColorSel->fillColor(), kBlack);
    e.close();
    EXPECT_EQ(readFile(filePath()), HTMLExportOpts().toSaveString() + "\r\n");
}

TEST_F(ProfileEditor, TheHelpWindowOpensAtThePressAndOnlyOnce)
{
    HTMLcustom& e = open();
    QTest::mousePress(e.HelpButtonCanvas, Qt::LeftButton, {}, QPoint(5, 5));
    htmlHelp* help = htmlHelp::existing();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "HTML Export Options Help");
    // Taken while the mouse button is still down, to compare with the button's look after the
    // release.
    const QImage held = e.HelpButtonCanvas->grab().toImage();
    QTest::mouseRelease(e.HelpButtonCanvas, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(e.HelpButtonCanvas->grab().toImage(), held);
    click(e.HelpButtonCanvas);
    EXPECT_EQ(htmlHelp::existing(), help);
    // The same pointer alone would not rule out a second window, so the application's top-level
    // widgets are counted too.
    EXPECT_EQ(QApplication::topLevelWidgets().count(help), 1);

    // The size counts bytes. It guards the whole text against a dropped or added character, while
    // the split below checks its two paragraphs.
    EXPECT_EQ(std::string(htmlHelp::helpText()).size(), 541u);
    const QStringList paragraphs = help->StaticText1->text().split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 2);
    EXPECT_TRUE(paragraphs[1].startsWith("The flag colors"));
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help, kHangGuardMs));
    QTest::keyClick(help, Qt::Key_Escape);
    // Closing hides a window at once, so this would fail right away if Escape closed it. Return
    // does close it, and the posted deletion then clears existing().
    EXPECT_TRUE(help->isVisible());
    QTest::keyClick(help, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(htmlHelp::existing(), nullptr);
}

} // namespace
