/*
 * Prints from a calendar window into PDF files and checks the words, positions and colours found
 * there. A test writes month files, opens the window, queues answers for the printer dialogs, sets
 * the options and clicks Print; the answers must be queued before the click, because the dialogs
 * come up during it. The expectJobEnded helper then confirms that the window is back in its normal
 * state. Setting prefs.hasPrinted beforehand keeps the page setup dialog out of the way, and one
 * test leaves it unset to check that dialog's turn. Other tests cover cancelled, malformed and
 * unwritable jobs, where messages and files on disk matter more than the page.
 */
#include <cerrno>
#include <cstring>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "print_fixture.h"

#include "controls/number_field.h"
#include "controls/month_range_fields.h"
#include "framework/printer_setup.h"
#include "print/print_jobs.h"
#include "print/print_range.h"
#include "print/print_what_window.h"
#include "render/month_page.h"
#include "support/small_disk.h"

namespace {

class PrintJobTest : public PrintTest {
protected:
    // A test that stops early can leave the options window open, so it is deleted before the base
    // fixture takes down what it was opened from. With no window, delete gets null and does
    // nothing.
    void TearDown() override
    {
        delete PrintWhatWindow::existing();
        PrintTest::TearDown();
    }

    static void chooseRange(PrintWhatWindow& d, int m1, int y1, int m2, int y2)
    {
        d.printRange->setChecked(true);
        // The menus count from 0 and months from 1, so March is index 2. The two ends are entered
        // as given, without sorting, which lets a test ask for a backwards range.
        d.range->monthMenu->setCurrentIndex(m1 - 1);
        d.range->year1Field->setText(QString::number(y1));
        d.range->monthMenu2->setCurrentIndex(m2 - 1);
        d.range->year2Field->setText(QString::number(y2));
    }

    // After a job: the dialog ended, the calendar window's month not left printing (so it is
    // saved again), the shown month current.
    static void expectJobEnded(int month, int year)
    {
        // Deletions posted with deleteLater wait for the event loop. They are carried out here, or
        // a dialog that has already closed could still be found by existing().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(PrintWhatWindow::existing(), nullptr);
        // Guards the dereferences that follow. A failed ASSERT leaves this helper only; the
        // calling test carries on.
        ASSERT_NE(app().existingCalWindow(), nullptr);
        EXPECT_FALSE(app().existingCalWindow()->grid().printingNow);
        EXPECT_EQ(shownMonth(), std::make_pair(month, year));
    }

    // The printable area's top-left corner on the page, and its size, in points.
    static QRect printable(const CalWindow& w) { return w.pageSetup()->pageLayout.paintRectPoints(); }

    void writeMonth(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        writeFile(monthPath(folder, name), bytes);
    }
};

// The words of a page that lie on the paper.
std::vector<PdfWord> onPaper(const std::vector<PdfWord>& words, double pageWidth)
{
    // A word crossing the left or right edge is dropped whole. The words taken from a PDF can
    // include text drawn beyond the paper, which a reader of the printed page would not see.
    // Height is not checked.
    std::vector<PdfWord> kept;
    for (const PdfWord& w : words)
        if (w.box.left() >= 0 && w.box.right() <= pageWidth)
            kept.push_back(w);
    return kept;
}

bool has(const std::vector<PdfWord>& words, const std::string& text) { return !wordsReading(words, text).empty(); }

int countReddish(const QImage& image, const QRect& r)
{
    // The bounds are inclusive, as QRect's right() and bottom() name the last pixel inside. Pure
    // red passes; black fails on its red value and white on its green and blue, so ordinary text
    // on white paper adds nothing.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.red() > 150 && c.green() < 100 && c.blue() < 100)
                ++n;
    return n;
}

TEST_F(PrintJobTest, ShownMonthPrintsAsTheWindowShowsIt)
{
    // Day 5 differs between the file and the window: "Stored" on disk, "Changed" in the grid.
    // Finding "Changed" on the page shows that the job took the unsaved grid and did not load the
    // file again.
    writeMonth("Anna", "January 2024.tib", monthBytes("Anna", 2024, 1, {{5, "Stored"}}));
    CalWindow& w = showCalendar("Anna", 2024, 1);
    const std::string stored = readFile(monthPath("Anna", "January 2024.tib"));
    changeDay(w, 5, "Changed");
    changeDay(w, 10, "Dentist");
    w.grid().flag(10, "255-0-0");
    // Counts as a page setup already confirmed, so the print dialog is the sole one expected
    // below.
    app().prefs.hasPrinted = true;

    const std::string path = pdfPath("january");
    // Named after the shown month, so a print to a file proposes "January 2024.pdf".
    fake().printAnswers.push_back([path](QPrinter& printer) {
        EXPECT_EQ(printer.docName(), QStringLiteral("January 2024"));
        return printTo(path).act(printer);
    });
    printOptions(w).PrintButton->click();
    expectJobEnded(1, 2024);
    EXPECT_EQ(fake().printerDialogs, std::vector<std::string>{"print"});
    EXPECT_TRUE(fake().messages.empty());
    EXPECT_EQ(readFile(monthPath("Anna", "January 2024.tib")), stored); // nothing saved
    EXPECT_EQ(w.grid().getDateText(10), "Dentist");

    ASSERT_EQ(pdfInfo(path).pages, 1);
    const auto words = pdfWords(path).at(0);
    EXPECT_TRUE(has(words, "Changed"));
    EXPECT_FALSE(has(words, "Stored"));
    // Fitted: the page is laid out (W - 1) by (H - 20) from 10 points below the printable top.
    const QRect area = printable(w);
    // Seven equal columns share the laid-out width: for an area 541 points wide, 540 / 7 is about
    // 77, and the fourth column runs from about 231 to 309.
    const double columnWidth = (area.width() - 1) / 7.0;
    const PdfWord title = firstWord(words, "January");
    // The title's bottom is expected about 35 points below the printable top, 10 for the page's
    // origin and 25 within the layout, give or take 6.
    EXPECT_NEAR(title.box.bottom(), area.top() + 10 + 25, 6);
    const PdfWord dentist = firstWord(words, "Dentist"); // 10 January 2024, a Wednesday: column 4
    EXPECT_GT(dentist.box.left(), area.left() + 3 * columnWidth);
    EXPECT_LT(dentist.box.right(), area.left() + 4 * columnWidth);

    // The flagged day's text in its flag colour, the others not.
    const QImage page = pdfPage(path, 1, 72);
    EXPECT_GT(countReddish(page, dentist.box.toAlignedRect()), 5);
    EXPECT_EQ(countReddish(page, firstWord(words, "Changed").box.toAlignedRect()), 0);
}

TEST_F(PrintJobTest, RangeOfTwentyFiveMonthsInEitherDirection)
{
    writeMonth("Anna", "March 2023.tib", monthBytes("Anna", 2023, 3, {{1, "FirstPage"}}));
    writeMonth("Anna", "March 2024.tib", monthBytes("Anna", 2024, 3, {{2, "MiddlePage"}}));
    writeMonth("Anna", "March 2025.tib", monthBytes("Anna", 2025, 3, {{3, "LastPage"}}));
    CalWindow& w = showCalendar("Anna", 2024, 1);
    app().prefs.hasPrinted = true;
    // Twenty-two of the 25 months have no file. The listing is compared at the end to show that
    // printing them creates none.
    const auto filesBefore = filesIn(dataFolderPath() / "Anna");
    const CalendarClass names;

    // Both directions must give the same pages, running from the earlier month to the later one.
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "later month first" : "earlier month first");
        const std::string path = pdfPath(backwards ? "backwards" : "forwards");
        fake().printAnswers.push_back(printTo(path));
        PrintWhatWindow& d = printOptions(w);
        if (backwards)
            chooseRange(d, 3, 2025, 3, 2023);
        else
            chooseRange(d, 3, 2023, 3, 2025);
        d.PrintButton->click();
        expectJobEnded(1, 2024);
        EXPECT_TRUE(fake().messages.empty());

        const auto pages = pdfWords(path);
        // Checked with ASSERT because the loop and the lookups below index up to page 24.
        ASSERT_EQ(pdfInfo(path).pages, 25);
        ASSERT_EQ(pages.size(), 25u);
        for (int i = 0; i < 25; ++i) {
            // Counts on from March 2023, whose zero-based month is 2. For i = 10, 12 % 12 + 1
            // gives month 1 and 12 / 12 adds a year: January 2024. For i = 24, 26 gives month 3
            // and two years: March 2025.
            const int month = (2 + i) % 12 + 1;
            const int year = 2023 + (2 + i) / 12;
            SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(year));
            const PdfWord title = firstWord(pages[static_cast<std::size_t>(i)], names.convertMonthToString(month));
            EXPECT_FALSE(title.box.isEmpty());
            EXPECT_LT(title.box.top(), 80);
            EXPECT_TRUE(has(pages[static_cast<std::size_t>(i)], std::to_string(year)));
        }
        EXPECT_TRUE(has(pages[0], "FirstPage"));
        EXPECT_TRUE(has(pages[12], "MiddlePage"));
        EXPECT_TRUE(has(pages[24], "LastPage"));
        // March's entry must not linger on the April page when one month follows another through
        // the job.
        EXPECT_FALSE(has(pages[1], "FirstPage"));
    }
    EXPECT_EQ(filesIn(dataFolderPath() / "Anna"), filesBefore);
}

TEST_F(PrintJobTest, WorkWeeksPrintTheirFiveColumns)
{
    struct Case {
        int option;
        int startOfWeek;
        std::vector<std::string> shown;
        std::vector<std::string> dropped;
    };
    // The options pick columns, not weekdays: 2 takes columns one to five, 3 takes three to seven
    // and 1 takes two to six. With the week starting on weekday 2, Monday, columns two to six are
    // Tuesday to Saturday, as in the last row.
    const Case cases[] = {
        {2, 1, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday"}, {"Friday", "Saturday"}},
        {3, 1, {"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}, {"Sunday", "Monday"}},
        {1, 1, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"}, {"Sunday", "Saturday"}},
        {1, 2, {"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}, {"Sunday", "Monday"}},
    };
    CalWindow& w = showCalendar("Anna", 2024, 1);
    app().prefs.hasPrinted = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " from weekday " + std::to_string(c.startOfWeek));
        app().prefs.userStartOfWeek = c.startOfWeek;
        // The month is set again after the preference changes, so that the window's grid takes up
        // the new start of the week before printing.
        ASSERT_TRUE(app().changeMonth(1, 2024, w.grid()));
        const std::string path = pdfPath("workweek");
        fake().printAnswers.push_back(printTo(path));
        PrintWhatWindow& d = printOptions(w);
        d.OptionPrintWhat[static_cast<std::size_t>(c.option)]->setChecked(true);
        d.PrintButton->click();
        expectJobEnded(1, 2024);
        // Headings of dropped columns may still be in the PDF outside the paper's edges, so the
        // words are filtered before looking for them.
        const auto words = onPaper(pdfWords(path).at(0), pdfInfo(path).pageSize.width());
        // Each heading must start strictly to the right of the one before, so the right names in
        // the wrong order fail.
        double left = 0;
        for (const std::string& day : c.shown) {
            const PdfWord header = firstWord(words, day);
            EXPECT_GT(header.box.left(), left) << day; // in column order
            left = header.box.left();
        }
        for (const std::string& day : c.dropped)
            EXPECT_FALSE(has(words, day)) << day;
        // The calendar window keeps its own settings for the next opening.
        EXPECT_TRUE(printOptions(w).OptionPrintWhat[0]->isChecked());
        // This window was opened just to read its settings and no job will close it, so it goes
        // before the next round opens its own.
        delete PrintWhatWindow::existing();
    }
}

TEST_F(PrintJobTest, FitToPageOrTheWindowsSizeCentred)
{
    CalWindow& w = showCalendar("Anna", 2024, 1);
    app().prefs.hasPrinted = true;
    const QRect area = printable(w);
    for (const bool fit : {true, false}) {
        SCOPED_TRACE(fit ? "fitted" : "window size");
        const std::string path = pdfPath(fit ? "fitted" : "centred");
        fake().printAnswers.push_back(printTo(path));
        PrintWhatWindow& d = printOptions(w);
        EXPECT_TRUE(d.forcefitCheck->isChecked());
        d.forcefitCheck->setChecked(fit);
        d.PrintButton->click();
        expectJobEnded(1, 2024);
        // Switching the fit off holds for that one job; a newly opened dialog has it on again.
        EXPECT_TRUE(printOptions(w).forcefitCheck->isChecked());
        delete PrintWhatWindow::existing();

        // 625 by 443 is the size the window's content is expected to have. The placement is
        // computed by the program's own function, so the vertical origin is checked separately
        // below: for a height of 720 the centred value is 360 - 221.5 = 138.5 before toPixel.
        const MonthPagePlacement expected = placeMonthOnPage(area.size(), QSize(625, 443), fit);
        EXPECT_EQ(expected.origin.y(), fit ? 10 : MonthGrid::toPixel(area.height() / 2.0 - 443 / 2.0));
        const auto words = pdfWords(path).at(0);
        const PdfWord title = firstWord(words, "January");
        EXPECT_NEAR(title.box.bottom(), area.top() + expected.origin.y() + 25, 6);
        // Saturday's header is centred in the last of seven columns of the laid-out width.
        const PdfWord saturday = firstWord(words, "Saturday");
        // The last of seven columns covers 12/14 to 14/14 of the width, so its centre lies at
        // 13/14: 650 for a width of 700.
        EXPECT_NEAR(saturday.box.center().x(), area.left() + expected.origin.x() + expected.calPrintWidth * 13.0 / 14.0,
                    8);
    }
}

// The preferences file says otherwise (another day text size, another window size): a job
// leaves the preferences and the calendar window as they were.
TEST_F(PrintJobTest, PrintJobReadsNoPreferences)
{
    CalWindow& w = showCalendar("Anna", 2024, 1);
    w.setContentSize(500, 400);
    app().prefs.hasPrinted = true;
    // Written after the window has opened, so its values could reach the program during the job
    // and not before.
    writeFile(prefsPath("Anna"), fixture("user_prefs/full.prf"));
    const int fontSize = app().prefs.currentFontSize;

    const std::string path = pdfPath("preferences");
    fake().printAnswers.push_back(printTo(path));
    PrintWhatWindow& d = printOptions(w);
    // February is not the shown month, so the job has to go beyond the grid in the window; that is
    // where reading a calendar's preferences along with it would show.
    chooseRange(d, 1, 2024, 2, 2024);
    d.PrintButton->click();
    expectJobEnded(1, 2024);
    EXPECT_EQ(pdfInfo(path).pages, 2);
    // Compares addresses: the job must leave the very same window in place, not an equal one
    // opened anew.
    EXPECT_EQ(app().existingCalWindow(), &w);
    EXPECT_EQ(app().prefs.currentFontSize, fontSize);
    EXPECT_EQ(w.contentGeometry().size(), QSize(500, 400));
}

TEST_F(PrintJobTest, PageSetupComesFirstUntilOneIsConfirmed)
{
    CalWindow& w = showCalendar("Anna", 2024, 1);
    ASSERT_FALSE(app().prefs.hasPrinted);
    // Cancelled: the job goes on with the setup as it was, and the next one asks again.
    fake().pageSetupAnswers.push_back(false);
    // The print dialog needs its own answer, because cancelling the page setup does not end the
    // job. Cancelling here as well means no PDF is made.
    fake().printAnswers.push_back(false);
    printOptions(w).PrintButton->click();
    expectJobEnded(1, 2024);
    EXPECT_FALSE(app().prefs.hasPrinted);

    // Forgets the dialogs of the cancelled job, so the list below shows the order within this job
    // alone.
    fake().printerDialogs.clear();
    fake().pageSetupAnswers.push_back(turnPage(QPageLayout::Landscape));
    const std::string first = pdfPath("first");
    fake().printAnswers.push_back(printTo(first));
    printOptions(w).PrintButton->click();
    EXPECT_EQ(fake().printerDialogs, (std::vector<std::string>{"page setup", "print"}));
    EXPECT_TRUE(app().prefs.hasPrinted);
    const PdfInfo info = pdfInfo(first);
    EXPECT_GT(info.pageSize.width(), info.pageSize.height());
    // Confirming the setup on the way to printing stores it just as the Page Setup command does.
    // The text ends at the separator as no default calendar is set.
    EXPECT_EQ(readFile(preferencesPath() / "Tibbet Prefs.pref"), w.pageSetup()->SetupString() + "#&%");

    // Remembered: the next job and the year page go straight to the print dialog.
    fake().printerDialogs.clear();
    const std::string second = pdfPath("second");
    fake().printAnswers.push_back(printTo(second));
    printOptions(w).PrintButton->click();
    fake().printAnswers.push_back(printTo(pdfPath("year")));
    PrintWhatWindow& d = printOptions(w);
    d.printYearCheck->setChecked(true);
    d.PrintButton->click();
    EXPECT_EQ(fake().printerDialogs, (std::vector<std::string>{"print", "print"}));
    // The page is still turned although no setup dialog came up, so the layout was taken from the
    // window.
    EXPECT_GT(pdfInfo(second).pageSize.width(), pdfInfo(second).pageSize.height());
    EXPECT_EQ(pdfInfo(pdfPath("year")).pages, 1);
}

TEST_F(PrintJobTest, MonthsLoadedByNameKeepTheCalendarAndTheirMonth)
{
    makeCalendar("Bob");
    writeMonth("Bob", "March 2024.tib", monthBytes("Bob", 2024, 3, {{4, "BobsMarch"}}));
    writeMonth("Anna", "March 2024.tib", monthBytes("Anna", 2024, 3, {{4, "AnnasMarch"}}));
    // A file copied from Bob's calendar whose header names Bob and July 2023.
    writeMonth("Anna", "February 2024.tib", monthBytes("Bob", 2023, 7, {{6, "CopiedEntry"}}));
    CalWindow& w = showCalendar("Anna", 2024, 1);
    app().prefs.hasPrinted = true;

    const std::string path = pdfPath("copied");
    fake().printAnswers.push_back(printTo(path));
    PrintWhatWindow& d = printOptions(w);
    // The range puts the copied file between two others. March exists in both calendars, so its
    // page shows whether the name "Bob" in February's header sent the next load to the wrong
    // folder.
    chooseRange(d, 1, 2024, 3, 2024);
    d.PrintButton->click();
    expectJobEnded(1, 2024);
    EXPECT_EQ(app().calendar.user, "Anna");
    const auto pages = pdfWords(path);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(has(pages[1], "February"));
    EXPECT_TRUE(has(pages[1], "CopiedEntry"));
    // The title follows the month that was asked for, not the July in the file's header, while the
    // entries come from the file.
    EXPECT_FALSE(has(pages[1], "July"));
    EXPECT_TRUE(has(pages[2], "AnnasMarch"));
    EXPECT_FALSE(has(pages[2], "BobsMarch"));
}

TEST_F(PrintJobTest, UnreadableMonthPrintsEmptyAndIsReportedOnceAfterTheJob)
{
    writeMonth("Anna", "February 2024.tib", "not a month");
    CalWindow& w = showCalendar("Anna", 2024, 1);
    app().prefs.hasPrinted = true;
    const std::string path = pdfPath("unreadable");
    // The message waits until the job is over: none while the print dialog is up.
    fake().printAnswers.push_back([path](QPrinter& printer) {
        EXPECT_TRUE(fake().messages.empty());
        return printTo(path).act(printer);
    });
    PrintWhatWindow& d = printOptions(w);
    // The bad month sits in the middle: the job has to give it an empty page and still go on to
    // March, making three pages.
    chooseRange(d, 1, 2024, 3, 2024);
    d.PrintButton->click();
    expectJobEnded(1, 2024);
    EXPECT_EQ(fake().messages, std::vector<std::string>{"\"February 2024.tib\" is not a Tibbet month file."});
    EXPECT_EQ(pdfInfo(path).pages, 3);
    EXPECT_TRUE(has(pdfWords(path).at(1), "February"));
    // The file keeps its bytes; the empty page that stood in for it is not saved over it.
    EXPECT_EQ(readFile(monthPath("Anna", "February 2024.tib")), "not a month");
}

TEST_F(PrintJobTest, CancelledOrMalformedJobsPrintNothing)
{
    CalWindow& w = showCalendar("Anna", 2024, 1);
    app().prefs.hasPrinted = true;
    fake().printAnswers.push_back(false);
    printOptions(w).PrintButton->click();
    expectJobEnded(1, 2024);
    EXPECT_TRUE(fake().messages.empty());

    // A range the dialog would never hand on reaches the job as a failed one.
    PrintJobChoice malformed;
    // Month 13 does not exist. The job is started directly through printMonths with its own setup
    // and an empty callback, going round the dialog's fields.
    malformed.range = "13/2024-1/2024";
    PrinterSetup setup;
    printMonths(PrintSource{w.grid(), QSize(625, 443), w.monthPageStyle(), setup, [] {}}, malformed);
    expectJobEnded(1, 2024);
    EXPECT_EQ(fake().messages, std::vector<std::string>{kPrintError});
    // The one entry is from the cancelled job above: the malformed range is refused before a print
    // dialog opens.
    EXPECT_EQ(fake().printerDialogs, std::vector<std::string>{"print"});

    // A PDF file that cannot be made: the user is told why.
    fake().messages.clear();
    // The folder does not exist, so the system error is ENOENT. The message gives the file's name
    // without its path.
    fake().printAnswers.push_back(printTo((home() / "no such folder" / "x.pdf").string()));
    printOptions(w).PrintButton->click();
    expectJobEnded(1, 2024);
    EXPECT_EQ(fake().messages,
              std::vector<std::string>{"The PDF could not be saved as \"x.pdf\". " + std::string(std::strerror(ENOENT))});
}

// A PDF printed onto a full disk: the earlier file of that name stays whole, nothing else is
// left beside it, and the user is told why; with room again the same print makes the file.
TEST_F(PrintJobTest, PdfOnAFullDiskKeepsTheEarlierFile)
{
    // Skips the test where such a disk cannot be made, with the reason given. The disk must stay
    // in scope until the last check, as the PDF lives on it.
    const SmallDisk disk(home() / "disk", 64 * 1024);
    if (!disk.reason.empty())
        GTEST_SKIP() << disk.reason;
    CalWindow& w = showCalendar("Anna", 2024, 1);
    app().prefs.hasPrinted = true;
    const std::filesystem::path pdf = disk.path() / "January 2024.pdf";
    const std::string earlier = "%PDF-1.4 an earlier print\n%%EOF\n";
    writeFile(pdf, earlier);
    // Filled after the earlier file is in place, so that file is whole and there is no room for a
    // second one.
    disk.fill();

    // The month job and the year page are both tried, since both must leave the earlier file
    // alone.
    for (const bool yearPage : {false, true}) {
        SCOPED_TRACE(yearPage ? "year page" : "month");
        fake().messages.clear();
        fake().printAnswers.push_back(printTo(pdf.string()));
        PrintWhatWindow& d = printOptions(w);
        d.printYearCheck->setChecked(yearPage);
        d.PrintButton->click();
        // Compared inside EXPECT_TRUE, so a failure reports a byte count and not the contents of a
        // PDF.
        EXPECT_TRUE(readFile(pdf) == earlier) << "replaced by " << readFile(pdf).size() << " bytes";
        ASSERT_EQ(fake().messages.size(), 1u);
        EXPECT_TRUE(fake().messages[0].starts_with("The PDF could not be saved as \"January 2024.pdf\".")) << fake().messages[0];
        EXPECT_NE(fake().messages[0].find(std::strerror(ENOSPC)), std::string::npos) << fake().messages[0];
        // An exact set, so a partly written file left under another name fails the test too;
        // ".filler" is what fills the disk.
        EXPECT_EQ(filesIn(disk.path()), (std::set<std::string>{".filler", "January 2024.pdf"}));
    }

    // The same print to the same name now succeeds, which shows that the failed attempts left
    // nothing behind to block it and that an existing file can be replaced.
    disk.makeRoom();
    fake().messages.clear();
    fake().printAnswers.push_back(printTo(pdf.string()));
    printOptions(w).PrintButton->click();
    EXPECT_TRUE(fake().messages.empty());
    EXPECT_EQ(pdfInfo(pdf.string()).pages, 1);
}

} // namespace
