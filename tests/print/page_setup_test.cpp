/*
 * Runs the page setup command against a calendar window and checks what reaches the global
 * preferences file, then tests PrinterSetup by itself. In the window tests a queued answer stands
 * for the user: it alters the QPrinter or cancels, the command takes the result into the window's
 * setup, and the setup's text goes to the file that a later window reads. The PrinterSetup tests
 * follow the same text in both directions, through setSetupString and SetupString, and check sizes
 * in points. The locale test changes LC_NUMERIC for the whole process, so a guard object puts it
 * back.
 */
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "print_fixture.h"

#include "framework/printer_setup.h"

namespace {

class PageSetupTest : public PrintTest {
protected:
    std::filesystem::path globalPrefs() const { return preferencesPath() / "Tibbet Prefs.pref"; }
};

TEST_F(PageSetupTest, ConfirmedSetupIsStoredWithTheDefaultCalendarAndTakenByTheNextWindow)
{
    CalWindow& w = showCalendar("Anna", 2024, 1);
    App& a = app();
    a.calendar.openDefaultUser = true;
    a.calendar.defaultUser = "Family";
    // Three fields parted by "#&%". They differ from what the command is to write, so the
    // comparison below fails if an old setup or the old name "Bob" survives.
    writeFile(globalPrefs(), "old#&%1#&%Bob");

    fake().pageSetupAnswers.push_back(turnPage(QPageLayout::Landscape));
    EXPECT_TRUE(menus::trigger(cmd::FilePageSetup));
    EXPECT_TRUE(a.prefs.hasPrinted);
    const std::string setup = w.pageSetup()->SetupString();
    EXPECT_NE(setup.find("orientation=landscape"), std::string::npos);
    EXPECT_EQ(readFile(globalPrefs()), setup + "#&%1#&%Family");
    // The turned page has to show in the window's own layout as well as in the text.
    EXPECT_GT(w.pageSetup()->Width(), w.pageSetup()->Height());

    // Without a default calendar the file ends after the setup.
    a.calendar.openDefaultUser = false;
    fake().pageSetupAnswers.push_back(turnPage(QPageLayout::Portrait));
    EXPECT_TRUE(menus::trigger(cmd::FilePageSetup));
    EXPECT_EQ(readFile(globalPrefs()), w.pageSetup()->SetupString() + "#&%");

    // A window opened later starts with the stored setup: its paper, orientation and margins.
    fake().pageSetupAnswers.push_back([](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(7, 9, 11, 13), QPageLayout::Millimeter);
        return true;
    });
    EXPECT_TRUE(menus::trigger(cmd::FilePageSetup));
    const std::string stored = readFile(globalPrefs());
    // The text up to the first separator is the setup alone; this works because a setup string
    // does not contain "#&%".
    const std::string confirmed = stored.substr(0, stored.find("#&%"));
    // The size is written as the upright sheet, 148x210, although the page lies on its side; the
    // orientation field carries the turn. Margins follow the QMarginsF order: left, top, right,
    // bottom.
    EXPECT_NE(confirmed.find("size=148x210;orientation=landscape;margins=7,9,11,13"), std::string::npos) << confirmed;
    // With the first window gone, the next one cannot take the setup from it. `w` dangles from
    // here on, which is why the expected text was copied out beforehand.
    delete &w;
    CalWindow& next = openCalendar("Anna");
    EXPECT_EQ(next.pageSetup()->SetupString(), confirmed);
    EXPECT_EQ(next.pageSetup()->pageLayout.pageSize().id(), QPageSize::A5);
}

TEST_F(PageSetupTest, CancelledOrUnstorableSetupLeavesHasPrintedAlone)
{
    CalWindow& w = showCalendar("Anna", 2024, 1);
    App& a = app();
    writeFile(globalPrefs(), "old#&%");
    // An answer of false is a cancelled dialog. The command still counts as handled, so trigger
    // returns true.
    fake().pageSetupAnswers.push_back(false);
    EXPECT_TRUE(menus::trigger(cmd::FilePageSetup));
    EXPECT_FALSE(a.prefs.hasPrinted);
    EXPECT_EQ(readFile(globalPrefs()), "old#&%");
    EXPECT_TRUE(fake().messages.empty());

    // A file that cannot be written: the user is told, the setup stays in the window.
    const std::filesystem::path path = globalPrefs();
    // The fault applies to this one path; 0 lets writes to other files go through. The path is
    // captured by value because the handler is kept beyond this statement.
    fileFaults::setWriteFault([path](const std::filesystem::path& p) { return p == path ? ENOSPC : 0; });
    fake().pageSetupAnswers.push_back(turnPage(QPageLayout::Landscape));
    EXPECT_TRUE(menus::trigger(cmd::FilePageSetup));
    fileFaults::reset();
    EXPECT_FALSE(a.prefs.hasPrinted);
    EXPECT_EQ(fake().messages, std::vector<std::string>{"Unable to access file -->Tibbet Prefs.pref: " +
                                                        std::string(std::strerror(ENOSPC))});
    // The window keeps the turned page although hasPrinted stays false, so the flag depends on the
    // setup being stored, not on the dialog being confirmed.
    EXPECT_EQ(w.pageSetup()->pageLayout.orientation(), QPageLayout::Landscape);
}

TEST(PrinterSetupTest, SizesInPoints)
{
    PrinterSetup setup;
    // Letter is 612 by 792 points. With 36 on each side, 612 - 72 leaves 540 and 792 - 72 leaves
    // 720; turning the page swaps the two results, and PageWidth ignores the margins.
    setup.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                                   QPageLayout::Point);
    EXPECT_EQ(setup.PageWidth(), 612);
    EXPECT_EQ(setup.Width(), 540);
    EXPECT_EQ(setup.Height(), 720);
    setup.pageLayout.setOrientation(QPageLayout::Landscape);
    EXPECT_EQ(setup.PageWidth(), 792);
    EXPECT_EQ(setup.Width(), 720);
    EXPECT_EQ(setup.Height(), 540);
}

TEST(PrinterSetupTest, StoredSetupStringsTakenOrRefused)
{
    // `taken` is the result setSetupString must give. In the last row the turned page is
    // 99.9999996 wide, written as 100, while its left and right margins are written as 49.999999
    // and 50: a millionth of a millimetre remains, so it is accepted.
    const struct {
        const char* name;
        std::string text;
        bool taken;
    } rows[] = {
        {"A4 portrait", "TibbetPageSetup1;size=210x297;orientation=portrait;margins=10,10,10,10", true},
        {"no tag", "size=210x297;orientation=portrait;margins=10,10,10,10", false},
        {"margins wider than the page", "TibbetPageSetup1;size=210x297;orientation=portrait;margins=200,0,200,0",
         false},
        {"a page under a millimetre", "TibbetPageSetup1;size=.0000000004833723531064653656x.7429>;"
                                      "orientation=portrait;margins=0,0,0,0", false},
        // Checked as written: six places at most, so these would be refused when read again.
        {"margins that round to the page's width", TempHome::fixture("page_setup/margins_round_to_the_page"), false},
        {"a page that rounds to its margins' width", TempHome::fixture("page_setup/size_rounds_to_the_margins"),
         false},
        {"a page that rounds to 10 metres", "TibbetPageSetup1;size=9999.9999999x100;orientation=portrait;"
                                            "margins=0,0,0,0", false},
        {"more places than are written", "TibbetPageSetup1;size=100.1234567x99.9999996;orientation=landscape;"
                                         "margins=49.9999994,0.0000001,50,0", true},
    };
    for (const auto& row : rows) {
        PrinterSetup setup;
        EXPECT_EQ(setup.setSetupString(row.text), row.taken) << row.name;
        // Whatever a setup holds, after a refusal too, the text it writes must be accepted by a
        // fresh one and come out unchanged.
        PrinterSetup again;
        EXPECT_TRUE(again.setSetupString(setup.SetupString())) << row.name;
        EXPECT_EQ(again.SetupString(), setup.SetupString()) << row.name;
    }
}

// LC_NUMERIC set to a locale that writes one half as "0,5", for as long as this lives; `reason`
// says why not when no such locale is installed here.
class CommaLocale {
public:
    CommaLocale()
    {
        const char* now = std::setlocale(LC_NUMERIC, nullptr);
        // Copied at once, since a later setlocale call may overwrite the string behind the
        // returned pointer.
        saved_ = now ? now : "C";
        // A failed setlocale leaves the locale as it was, so returning early here has nothing to
        // undo.
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
            reason = "no de_DE.UTF-8 locale here (scripts/test.sh makes one)";
            return;
        }
        char half[8] = {};
        std::snprintf(half, sizeof half, "%g", 0.5);
        if (std::string(half) != "0,5")
            reason = std::string("de_DE.UTF-8 writes one half as ") + half;
    }
    // Runs after a failed constructor check too; setting the saved locale again is then harmless.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // A copy would restore the locale a second time, possibly while the first object is still in
    // use.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    std::string reason;

private:
    std::string saved_;
};

// A setup is the same text whatever the locale, and the forms earlier builds wrote under a
// comma locale are read as the same page.
TEST(PrinterSetupTest, SetupStringIgnoresTheLocale)
{
    // Has to outlive the parsing and writing below, so it stays a local of the whole test.
    const CommaLocale comma;
    if (!comma.reason.empty())
        GTEST_SKIP() << comma.reason;
    const struct {
        const char* stored;
        const char* expected;
    } rows[] = {
        {"page_setup/a4_landscape", "page_setup/a4_landscape"},
        {"page_setup/a4_landscape_comma", "page_setup/a4_landscape"},
        {"page_setup/letter_no_margins", "page_setup/letter_no_margins"},
        {"page_setup/letter_no_margins_comma", "page_setup/letter_no_margins"},
    };
    for (const auto& row : rows) {
        PrinterSetup setup;
        ASSERT_TRUE(setup.setSetupString(TempHome::fixture(row.stored))) << row.stored;
        EXPECT_EQ(setup.SetupString(), TempHome::fixture(row.expected)) << row.stored;
    }
    PrinterSetup a4;
    ASSERT_TRUE(a4.setSetupString(TempHome::fixture("page_setup/a4_landscape")));
    EXPECT_EQ(a4.pageLayout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(a4.pageLayout.orientation(), QPageLayout::Landscape);
    // The 12.5 is the telling value: with a decimal comma it reads "12,5", using the same sign
    // that parts one margin from the next.
    EXPECT_EQ(a4.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(10, 12.5, 10, 10));
}

} // namespace
