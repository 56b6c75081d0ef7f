// Export As Text and Export To HTML driven from the calendar window, with the save dialog
// answered by the scripted services.

#include <cerrno>
#include <cstring>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/number_field.h"
#include "controls/month_range_fields.h"
#include "export/html_page.h"
#include "print/export_html.h"
#include "print/export_text_range.h"
#include "window/appearance.h"
#include "window/month_fixture.h"

namespace {

// Compared whole, doubled spaces included.
const std::string kRangeMessage =
    "Something is wrong with your export range.  Each year field must have four numbers, and cannot be left "
    "blank.  You also can only choose a range of up to two years.";
// The line that closes each exported day, after its date, its text and a blank line.
const std::string kRule(58, '-');

// Opens the export dialogs through their menu commands and presses their real buttons. The save
// dialog is answered from the queue in fake(), so a test adds its answer before the press that
// asks for it.
class ExportDialogs : public MonthWindowTest {
protected:
    // The reference holds until a press closes the dialog, since press() also carries out its
    // deletion. Call this again for a new dialog.
    exportTextRange& openTextExport(CalWindow& w)
    {
        EXPECT_TRUE(w.isVisible()); // the window in front, whose command it is
        EXPECT_TRUE(menus::trigger(cmd::FileExportAsText));
        exportTextRange* dialog = exportTextRange::existing();
        EXPECT_TRUE(dialog && dialog->isVisible());
        return *dialog;
    }

    // With the dialog already open, the command brings back the same one rather than a second.
    ExportHTML& openHTMLExport(CalWindow& w)
    {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(menus::trigger(cmd::FileExportAsHTML));
        ExportHTML* dialog = ExportHTML::existing();
        EXPECT_TRUE(dialog && dialog->isVisible());
        return *dialog;
    }

    // Months run from 1 to 12 and the menu rows from 0 to 11. Years are given as text, so that
    // short, blank and zero-padded ones can be entered just as typed.
    static void setRange(exportTextRange& d, int m1, const char* y1, int m2, const char* y2)
    {
        d.range->monthMenu->setCurrentIndex(m1 - 1);
        d.range->year1Field->setText(QString::fromLatin1(y1));
        d.range->monthMenu2->setCurrentIndex(m2 - 1);
        d.range->year2Field->setText(QString::fromLatin1(y2));
    }

    // Presses a button and lets a dialog closed by it go.
    static void press(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // A deferred delete waits for the event loop, which a test body does not return to. It is
        // delivered here by hand, so that existing() can be checked for null straight after a
        // press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::filesystem::path exported(const std::string& name) const { return home() / "exports" / name; }

    void SetUp() override
    {
        // The base is set up first, then the folder is made below its home, so a path from
        // exported() does not fail for want of a folder.
        MonthWindowTest::SetUp();
        std::filesystem::create_directories(home() / "exports");
    }
};

} // namespace

TEST_F(ExportDialogs, TextExportOpensOnTheShownMonthAndTheThreeAfterIt)
{
    // The last month is three rows on, wrapping at 12: November is row 10, and 13 wraps to row 1,
    // February of the next year. October gives 12, so row 0, January 2007. January 2009 reaches
    // row 3 within its own year.
    struct Case {
        int month, year, lastRow;
        const char* lastYear;
    } cases[] = {{11, 2006, 1, "2007"}, {12, 2006, 2, "2007"}, {10, 2006, 0, "2007"}, {1, 2009, 3, "2009"}};
    for (const Case& c : cases) {
        CalWindow& w = showCalendar("Alice", c.year, c.month);
        exportTextRange& d = openTextExport(w);
        EXPECT_EQ(d.windowTitle(), "Export As Text");
        EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(d.range->monthMenu->count(), 12);
        EXPECT_EQ(d.range->monthMenu->currentIndex(), c.month - 1);
        EXPECT_EQ(d.range->year1Field->text().toInt(), c.year);
        EXPECT_EQ(d.range->monthMenu2->currentIndex(), c.lastRow);
        EXPECT_EQ(d.range->year2Field->text(), c.lastYear);
        // Closed before the next case, so that the next dialog is a new one and takes its range
        // from the month shown then.
        press(d.cancelButton);
        EXPECT_EQ(exportTextRange::existing(), nullptr);
    }
}

TEST_F(ExportDialogs, TextExportTakesTheShownMonthFromTheWindowAndTheRestFromFiles)
{
    // This text must not turn up in the export: for the month on screen the window counts, not its
    // file.
    writeFile(monthPath("Alice", "November 2006.tib"), monthBytes("Alice", 2006, 11, {{1, "saved, not shown"}}));
    writeFile(monthPath("Alice", "December 2006.tib"), monthBytes("Alice", 2006, 12, {{24, "Eve &&&& more"}}));
    // Built with the year 2006 but saved under the name for 2007. The expected text dates it
    // February 1, 2007, so the date follows the month being exported.
    writeFile(monthPath("Alice", "February 2007.tib"), monthBytes("Alice", 2006, 2, {{1, "a\rb"}}));
    CalWindow& w = showCalendar("Alice", 2006, 11);
    changeDay(w, 1, "on screen && unsaved");
    changeDay(w, 30, "last");
    exportTextRange& d = openTextExport(w);

    fake().saveAnswers.push_back(exported("range.txt").string());
    press(d.exportButton);

    EXPECT_EQ(fake().lastSaveSuggestion, "November 2006 - February 2007.txt");
    EXPECT_EQ(fake().lastFilter, "text/plain");
    // A doubled && comes out as a single &, so the four in December become two. Days without text
    // are left out, January 2007 has no file and adds nothing, and the CR inside a day passes
    // through unchanged.
    EXPECT_EQ(readFile(exported("range.txt")),
              "November 1, 2006\n\non screen & unsaved\n\n" + kRule + "\n" +
              "November 30, 2006\n\nlast\n\n" + kRule + "\n" +
              "December 24, 2006\n\nEve && more\n\n" + kRule + "\n" +
              "February 1, 2007\n\na\rb\n\n" + kRule + "\n");
    EXPECT_EQ(exportTextRange::existing(), nullptr);
    EXPECT_TRUE(fake().messages.empty());
}

// As a print job does: a month whose file cannot be read is left out, and the files left out or
// read only in part are named in one message after the export.
TEST_F(ExportDialogs, TextExportNamesTheMonthsItCouldNotRead)
{
    // Filled by a fixed formula, starting with 13 and 151, so the file is the same unreadable
    // noise on every run.
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    writeFile(monthPath("Alice", "December 2006.tib"), noise);
    writeFile(monthPath("Alice", "January 2007.tib"), "");
    // Grows the empty file to 17 MB of zeros without the test having to write them; the export is
    // expected to count it as unreadable.
    std::filesystem::resize_file(monthPath("Alice", "January 2007.tib"), 17 * 1024 * 1024);
    // Half the file still holds day 3 but no longer day 20, which makes February a month read in
    // part.
    const std::string february = monthBytes("Alice", 2007, 2, {{3, "kept"}, {20, "cut off"}});
    writeFile(monthPath("Alice", "February 2007.tib"), february.substr(0, february.size() / 2));
    CalWindow& w = showCalendar("Alice", 2006, 11);
    changeDay(w, 1, "shown");

    fake().saveAnswers.push_back(exported("range.txt").string());
    press(openTextExport(w).exportButton);
    EXPECT_EQ(readFile(exported("range.txt")),
              "November 1, 2006\n\nshown\n\n" + kRule + "\nFebruary 3, 2007\n\nkept\n\n" + kRule + "\n");
    // One message for all three files: the two that gave nothing come first, in month order, then
    // the damaged one in a sentence of its own.
    EXPECT_EQ(fake().messages,
              std::vector<std::string>{
                  "These month files could not be read, so their months are not in the exported text: "
                  "\"December 2006.tib\", \"January 2007.tib\". These month files are damaged, so only the days they "
                  "still hold are in the exported text: \"February 2007.tib\"."});
}

TEST_F(ExportDialogs, TextExportBackwardKeepsTheYearAsTyped)
{
    // Two files that could both stand for January of year 999. The expected text comes from the
    // other one, named without the leading zero.
    writeFile(monthPath("Alice", "January 0999.tib"), "");
    writeFile(monthPath("Alice", "January 999.tib"), monthBytes("Alice", 999, 1, {{31, "x"}, {2, "y"}}));
    CalWindow& w = showCalendar("Alice", 2009, 3);
    exportTextRange& d = openTextExport(w);
    setRange(d, 3, "0999", 1, "0999");
    fake().saveAnswers.push_back(exported("back.txt").string());
    press(d.exportButton);
    // The first month keeps the year as typed, 0999, while the last is written with the plain
    // number 999.
    EXPECT_EQ(fake().lastSaveSuggestion, "March 0999 - January 999.txt");
    // Day 31 comes before day 2, the order in which they were given to monthBytes.
    EXPECT_EQ(readFile(exported("back.txt")),
              "January 31, 999\n\nx\n\n" + kRule + "\nJanuary 2, 999\n\ny\n\n" + kRule + "\n");
}

TEST_F(ExportDialogs, TextExportRefusesABadRangeAndStaysOpen)
{
    // January 2006 to February 2008 is 25 months apart, one too many, and so is March 2008 back to
    // February 2006. Then come a year of three digits and a blank one. 0000 has its four digits,
    // so it gets the message about the year itself.
    struct Case {
        int m1;
        const char* y1;
        int m2;
        const char* y2;
        std::string message;
    } cases[] = {
        {1, "2006", 2, "2008", kRangeMessage},
        {3, "2008", 2, "2006", kRangeMessage},
        {1, "206", 1, "2006", kRangeMessage},
        {1, "2006", 1, "", kRangeMessage},
        {1, "0000", 3, "0000", MonthRangeFields::kYearOutOfRangeMessage},
    };
    CalWindow& w = showCalendar("Alice", 2006, 1);
    exportTextRange& d = openTextExport(w);
    for (const Case& c : cases) {
        setRange(d, c.m1, c.y1, c.m2, c.y2);
        // Emptied for each case, so that the one message counted below belongs to this press.
        fake().messages.clear();
        press(d.exportButton);
        ASSERT_EQ(fake().messages.size(), 1u) << c.y1 << " " << c.y2;
        EXPECT_EQ(fake().messages[0], c.message);
        // The same dialog must survive every refusal with the typed year still in its field, ready
        // to be corrected.
        ASSERT_EQ(exportTextRange::existing(), &d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.range->year1Field->text(), c.y1);
    }
    // The longest ranges pass, either way.
    setRange(d, 12, "2007", 12, "2005");
    // No file chosen, as when the save dialog is cancelled. That it was asked at all, with a
    // suggested name, shows that a range 24 months apart was accepted.
    fake().saveAnswers.push_back(std::nullopt);
    press(d.exportButton);
    EXPECT_EQ(fake().lastSaveSuggestion, "December 2007 - December 2005.txt");
    EXPECT_EQ(exportTextRange::existing(), nullptr);
}

TEST_F(ExportDialogs, TextExportCancelledOrUnwritable)
{
    CalWindow& w = showCalendar("Alice", 2006, 1);
    // Gives the month something to export, so an empty folder below comes from the cancelled save
    // and not from an empty month.
    changeDay(w, 5, "something");
    fake().saveAnswers.push_back(std::nullopt);
    press(openTextExport(w).exportButton);
    EXPECT_TRUE(filesIn(home() / "exports").empty());
    EXPECT_TRUE(fake().messages.empty());

    // Escape is Cancel.
    QTest::keyClick(&openTextExport(w), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(exportTextRange::existing(), nullptr);

    // The folder gone is never made, so opening the file fails with ENOENT. The message gives the
    // file's name without its path.
    fake().saveAnswers.push_back((home() / "gone" / "range.txt").string());
    press(openTextExport(w).exportButton);
    // The file and the system's reason.
    EXPECT_EQ(fake().messages,
              std::vector<std::string>{"Unable to access file -->range.txt: " + std::string(std::strerror(ENOENT))});
    EXPECT_EQ(exportTextRange::existing(), nullptr);
}

TEST_F(ExportDialogs, HTMLExportListsTheProfilesAndPassesTheChosenKey)
{
    // The line width marks a profile: it ends up as the BORDER value of the page, which tells
    // which profile was used.
    auto profile = [](const std::string& name, const std::string& width) {
        auto p = std::make_shared<HTMLExportOpts>();
        p->name = name;
        p->calendarLineWidth = width;
        return p;
    };
    App& a = app();
    // Replaces the whole dictionary, so that the rows of the menu are known.
    a.html.HTMLOptDict = std::make_unique<HTMLOptionsDictionary>();
    // Two profiles share a name, so only the key can tell them apart. The keys are out of order
    // too: the menu is expected to list them as they were added.
    a.html.HTMLOptDict->setValue("0", profile("Same", "5"));
    a.html.HTMLOptDict->setValue("7", profile("Same", "7"));
    a.html.HTMLOptDict->setValue("2", profile("Other", "2"));
    CalWindow& w = showCalendar("Alice", 2008, 11);

    // Row 0 is No Profile and gives a border of 1. Row 1 is key 0 with width 5, row 2 is key 7
    // with width 7, and row 3 is key 2 with width 2. Looking a profile up by name would give rows
    // 1 and 2 the same border.
    struct Case {
        int row;
        bool noClipping;
        const char* border;
    } cases[] = {{0, false, "BORDER=1 "}, {2, true, "BORDER=7 "}, {1, false, "BORDER=5 "}, {3, true, "BORDER=2 "}};
    for (const Case& c : cases) {
        ExportHTML& d = openHTMLExport(w);
        EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
        ASSERT_EQ(d.ProfileDropMenu->count(), 4);
        EXPECT_EQ(d.ProfileDropMenu->itemText(0), "No Profile");
        EXPECT_EQ(d.ProfileDropMenu->itemText(1), "Same");
        EXPECT_EQ(d.ProfileDropMenu->itemText(2), "Same");
        // Checked on each opening: the row and the clipping chosen in the case before are not
        // carried over.
        EXPECT_EQ(d.ProfileDropMenu->currentIndex(), 0);
        EXPECT_TRUE(d.radioClipYes->isChecked());
        d.ProfileDropMenu->setCurrentIndex(c.row);
        // Clicked near its corner, because a radio button answers only on its indicator and label,
        // and the middle of a wide one may lie beyond both.
        if (c.noClipping)
            QTest::mouseClick(d.RadioClipNo, Qt::LeftButton, {}, QPoint(4, 4));
        fake().saveAnswers.push_back(exported("page.html").string());
        press(d.okButton);
        EXPECT_EQ(fake().lastSaveSuggestion, "November_2008.html");
        EXPECT_EQ(fake().lastFilter, "text/html");
        const std::string page = readFile(exported("page.html"));
        EXPECT_NE(page.find(c.border), std::string::npos) << c.row;
        // The automatic height must be there without clipping and absent with it, so both
        // directions are checked.
        EXPECT_EQ(page.find("height:auto") != std::string::npos, c.noClipping) << c.row;
        EXPECT_EQ(ExportHTML::existing(), nullptr);
    }
}

TEST_F(ExportDialogs, HTMLExportWritesTheMonthAsTheWindowShowsIt)
{
    CalWindow& w = showCalendar("Alice", 2008, 11);
    App& a = app();
    // Puts the colour the day is flagged with into slot 1 of the user's colours. That slot goes
    // with flag2Color, so the profile's 123456 replaces the blue. The literal is split so that the
    // escape does not take in the 0 after it.
    a.prefs.usersColors[1] = "Blue\x01" "0-0-255";
    a.html.HTMLOptDict = std::make_unique<HTMLOptionsDictionary>();
    auto p = std::make_shared<HTMLExportOpts>();
    p->flag2Color = QColor(0x12, 0x34, 0x56);
    a.html.HTMLOptDict->setValue("1", p);
    // Looks like markup on purpose: the page must hold it escaped, as text to read and not as an
    // image, with && reduced to one escaped &.
    changeDay(w, 3, "<img src=x onerror=alert(1)> && more");
    w.grid().flag(3, "0-0-255");

    ExportHTML& d = openHTMLExport(w);
    d.ProfileDropMenu->setCurrentIndex(1);
    fake().saveAnswers.push_back(exported("November_2008.html").string());
    press(d.okButton);
    const std::string page = readFile(exported("November_2008.html"));
    EXPECT_NE(page.find("ID = 'day3' >\n\t\t\t<P class=\"heightClip\"><FONT Size=\"-1\"\n\t\t\t\tColor=\"#123456\">\n"
                        "\t\t\t\t3<br>&lt;img src=x onerror=alert(1)&gt; &amp; more</FONT></P>"),
              std::string::npos);
    // Put together from the build's own version numbers, so a new version does not break the test.
    const std::string version = std::to_string(TIBBET_VERSION_MAJOR) + "." + std::to_string(TIBBET_VERSION_MINOR) +
                                "." + std::to_string(TIBBET_VERSION_PATCH);
    EXPECT_NE(page.find("<!-- This page created with Tibbet " + version + " -->\n"), std::string::npos);

    // Without a profile the flagged day keeps the window's colour, and the lines theirs.
    changeAllLineColor(w.grid(), "128-0-0");
    ExportHTML& again = openHTMLExport(w);
    fake().saveAnswers.push_back(exported("plain.html").string());
    press(again.okButton);
    const std::string plain = readFile(exported("plain.html"));
    // The window's colours in hex: 0-0-255 is 0000FF, and 128-0-0 is 800000 in the check after it.
    EXPECT_NE(plain.find("\t\t\t\tColor=\"#0000FF\">\n\t\t\t\t3<br>"), std::string::npos);
    EXPECT_NE(plain.find("BORDERCOLOR=\"#800000\""), std::string::npos);
}

TEST_F(ExportDialogs, HTMLExportCancelledOrUnwritable)
{
    CalWindow& w = showCalendar("Alice", 2008, 11);
    fake().saveAnswers.push_back(std::nullopt);
    press(openHTMLExport(w).okButton);
    EXPECT_TRUE(filesIn(home() / "exports").empty());
    EXPECT_TRUE(fake().messages.empty());
    EXPECT_EQ(ExportHTML::existing(), nullptr);

    // No save answer is queued here, since Cancel closes the dialog without asking for a file.
    press(openHTMLExport(w).cancelButton);
    EXPECT_EQ(ExportHTML::existing(), nullptr);

    // The message names the file and gives the system's reason.
    fake().saveAnswers.push_back((home() / "gone" / "November_2008.html").string());
    press(openHTMLExport(w).okButton);
    // Makes writes fail as on a full disk, whatever the path. It is set after the missing-folder
    // case and reset right after the press, so neither that case nor the probe below is touched by
    // it.
    fileFaults::setWriteFault([](const std::filesystem::path&) { return ENOSPC; });
    fake().saveAnswers.push_back(exported("full.html").string());
    press(openHTMLExport(w).okButton);
    fileFaults::reset();
    std::string noFolder;
    // Fails on the same missing folder just to fetch the reason, which the expected message then
    // ends with.
    EXPECT_FALSE(FolderItem(home() / "gone" / "probe").writeAll("", &noFolder));
    EXPECT_EQ(fake().messages,
              (std::vector<std::string>{"The page could not be saved as \"November_2008.html\". " + noFolder,
                  "The page could not be saved as \"full.html\". No space left on device"}));
    // A failed write must not leave a partial page behind.
    EXPECT_FALSE(std::filesystem::exists(exported("full.html")));
}

TEST_F(ExportDialogs, AnOpenHTMLDialogKeepsItsListANewOneReadsItAgain)
{
    App& a = app();
    a.html.HTMLOptDict = std::make_unique<HTMLOptionsDictionary>();
    CalWindow& w = showCalendar("Alice", 2008, 11);
    ExportHTML& d = openHTMLExport(w);
    // Just the No Profile row, as the dictionary is empty.
    EXPECT_EQ(d.ProfileDropMenu->count(), 1);
    auto added = std::make_shared<HTMLExportOpts>();
    added->name = "Added";
    a.html.HTMLOptDict->setValue("42", added);
    // The command is given again while the dialog is open: the same dialog comes back, with the
    // list it read when it was made.
    EXPECT_EQ(&openHTMLExport(w), &d);
    EXPECT_EQ(d.ProfileDropMenu->count(), 1);
    // Closing also deletes the dialog, so the next command has to build a new one, which reads the
    // dictionary afresh.
    press(d.cancelButton);
    ExportHTML& fresh = openHTMLExport(w);
    ASSERT_EQ(fresh.ProfileDropMenu->count(), 2);
    EXPECT_EQ(fresh.ProfileDropMenu->itemText(1), "Added");
    // The pairs leave out No Profile, so menu row 1 is pair 0.
    EXPECT_EQ(fresh.profilesAndKeys[0].second, "42");
}
