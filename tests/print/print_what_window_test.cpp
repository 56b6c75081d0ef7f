/*
 * Drives the print dialog through its own widgets and checks what it hands to its two job
 * callbacks. The fixture opens it with presets and with callbacks that record into monthJobs and
 * yearJobs, and the tests then set controls, press a button and read those lists. The dialog is
 * reached through PrintWhatWindow::existing() and goes away by a deferred delete, so a test has to
 * call closed() to have that deletion delivered before it opens the next dialog. Messages shown to
 * the user are collected by the fake services.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/number_field.h"
#include "calendar/calendar_class.h"
#include "controls/month_range_fields.h"
#include "print/print_what_window.h"
#include "support/fake_services.h"
#include "support/hang_guard.h"

namespace {

// Compared as a whole with the recorded message, so the double spaces between the sentences
// matter.
const std::string kRangeMessage =
    "Something is wrong with your print range.  Each year field must have four numbers, and cannot be left "
    "blank.  You also can only choose a range of up to two years.";

class PrintWhatWindowTest : public testing::Test {
protected:
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave its dialog open. Deleting it here keeps
        // it from reaching the next test, and also ends the callbacks, which hold a pointer to
        // this fixture. With no dialog open this deletes null, which does nothing.
        delete PrintWhatWindow::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PrintWhatWindow& open(bool printWorkWeek = false, bool forceFitPage = true)
    {
        // The year 2006 is what all three year fields start with, and what a blank range year is
        // filled with later.
        PrintWhatWindow::Presets presets{CalendarClass().monthNames, 2006, printWorkWeek, forceFitPage};
        PrintWhatWindow::Jobs jobs;
        jobs.printCalendar = [this](const PrintJobChoice& c) {
            monthJobs.push_back(c);
            // The dialog is hidden while its job runs.
            visibleDuringJob = PrintWhatWindow::existing() && PrintWhatWindow::existing()->isVisible();
        };
        jobs.printOnePageCalendar = [this](int year) { yearJobs.push_back(year); };
        return PrintWhatWindow::showDialog(nullptr, presets, std::move(jobs));
    }

    // Whether the dialog has closed (it ends itself once the event loop runs).
    static bool closed()
    {
        // The null receiver means deferred deletes of all objects are delivered. They are sent by
        // hand because no event loop is running in the test to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return PrintWhatWindow::existing() == nullptr;
    }

    static void setRange(PrintWhatWindow& d, int m1, const QString& y1, int m2, const QString& y2)
    {
        // Ticking the box comes first because the range controls are disabled until then. Each
        // year is set after its menu, since changing a menu fills a blank year: in the other order
        // the empty year case would end up with 2006. Months count from 1 and menu rows from 0.
        d.printRange->setChecked(true);
        d.range->monthMenu->setCurrentIndex(m1 - 1);
        d.range->year1Field->setText(y1);
        d.range->monthMenu2->setCurrentIndex(m2 - 1);
        d.range->year2Field->setText(y2);
    }

    std::vector<PrintJobChoice> monthJobs;
    std::vector<int> yearJobs;
    // Starts true so that the check for a hidden dialog can pass only once a month job has run and
    // set it to false.
    bool visibleDuringJob = true;
};

TEST_F(PrintWhatWindowTest, OpensFromTheDesignAndThePresets)
{
    PrintWhatWindow& d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Print Month with..."));
    EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(d.OptionPrintWhat[0]->isChecked());
    EXPECT_TRUE(d.forcefitCheck->isChecked());
    EXPECT_FALSE(d.printRange->isChecked());
    EXPECT_FALSE(d.printYearCheck->isChecked());
    EXPECT_EQ(d.range->monthMenu->count(), 12);
    EXPECT_EQ(d.range->monthMenu->currentText(), QStringLiteral("January"));
    EXPECT_EQ(d.range->monthMenu2->currentText(), QStringLiteral("December"));
    for (const QLineEdit* field : {static_cast<QLineEdit*>(d.range->year1Field), static_cast<QLineEdit*>(d.range->year2Field),
                                   static_cast<QLineEdit*>(d.oneYearField)})
        EXPECT_EQ(field->text(), QStringLiteral("2006"));
    // With neither box ticked, the range controls and the single year field are all disabled.
    for (const QWidget* w : std::initializer_list<const QWidget*>{d.range->monthMenu, d.range->year1Field,
                                                                  d.range->StaticText1, d.range->monthMenu2,
                                                                  d.range->year2Field, d.oneYearField})
        EXPECT_FALSE(w->isEnabled());
    d.cancelButton->click();
    EXPECT_TRUE(closed());

    // A work-week calendar window without fitting presets the middle five days and no fit; the
    // choices of a cancelled opening are not kept.
    PrintWhatWindow& again = open(true, false);
    EXPECT_TRUE(again.OptionPrintWhat[1]->isChecked());
    EXPECT_FALSE(again.forcefitCheck->isChecked());
    EXPECT_FALSE(again.printRange->isChecked());
}

TEST_F(PrintWhatWindowTest, RangeAndYearBoxesEnableTheirControls)
{
    PrintWhatWindow& d = open();
    d.printRange->setChecked(true);
    EXPECT_TRUE(d.range->monthMenu2->isEnabled());
    EXPECT_TRUE(d.range->StaticText1->isEnabled());
    d.range->year1Field->setText(QStringLiteral("2007"));

    // The year page takes over from the month choices: the range box is unticked as well as
    // disabled, and the week and fit choices are disabled with it.
    d.printYearCheck->setChecked(true);
    EXPECT_FALSE(d.printRange->isChecked());
    EXPECT_FALSE(d.printRange->isEnabled());
    EXPECT_FALSE(d.range->year1Field->isEnabled());
    EXPECT_FALSE(d.forcefitCheck->isEnabled());
    for (const QRadioButton* radio : d.OptionPrintWhat)
        EXPECT_FALSE(radio->isEnabled());
    EXPECT_TRUE(d.oneYearField->isEnabled());

    d.printYearCheck->setChecked(false);
    EXPECT_TRUE(d.printRange->isEnabled());
    // Unticking the year box gives the range box back but not its tick, so the range fields stay
    // disabled.
    EXPECT_FALSE(d.printRange->isChecked());
    EXPECT_FALSE(d.range->year1Field->isEnabled());
    EXPECT_TRUE(d.forcefitCheck->isChecked());
    EXPECT_EQ(d.range->year1Field->text(), QStringLiteral("2007")); // values stay
}

TEST_F(PrintWhatWindowTest, RangeCheckDecidesWhatIsPrinted)
{
    struct Case {
        const char* name;
        int m1;
        const char* y1;
        int m2;
        const char* y2;
        const char* range; // "" when refused
    };
    // The limit goes by months, not by calendar years: 3/2005-3/2007 passes, while 3/2005-4/2007,
    // one month more, is refused. A range typed backwards is handed on as typed, 12/2006-1/2006.
    // The word "year" marks the case that is stopped with a different message.
    const Case cases[] = {
        {"two whole years", 1, "2005", 12, "2006", "1/2005-12/2006"},
        {"same month two years on", 3, "2005", 3, "2007", "3/2005-3/2007"},
        {"one month more", 3, "2005", 4, "2007", ""},
        {"later month first", 12, "2006", 1, "2006", "12/2006-1/2006"},
        {"three years apart", 1, "2005", 1, "2008", ""},
        {"three digits", 1, "200", 1, "2005", ""},
        {"empty year", 1, "2005", 1, "", ""},
        {"year zero", 1, "0000", 2, "0000", "year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists outlive a single case, so they are emptied before the next one is counted.
        fake().messages.clear();
        monthJobs.clear();
        PrintWhatWindow& d = open();
        setRange(d, c.m1, QString::fromLatin1(c.y1), c.m2, QString::fromLatin1(c.y2));
        d.PrintButton->click();
        // Converted to std::string because comparing two char pointers would compare addresses,
        // not text.
        if (std::string(c.range) == "year") {
            EXPECT_TRUE(monthJobs.empty());
            EXPECT_EQ(fake().messages, std::vector<std::string>{MonthRangeFields::kYearOutOfRangeMessage});
            d.cancelButton->click();
            EXPECT_TRUE(closed());
        } else if (*c.range) {
            ASSERT_EQ(monthJobs.size(), 1u);
            EXPECT_EQ(monthJobs[0].range, c.range);
            EXPECT_TRUE(fake().messages.empty());
            EXPECT_FALSE(visibleDuringJob);
            EXPECT_TRUE(closed());
        } else {
            EXPECT_TRUE(monthJobs.empty());
            EXPECT_EQ(fake().messages, std::vector<std::string>{kRangeMessage});
            // A refusal leaves the dialog open with the range still ticked, so the user can
            // correct it. Calling closed() first also shows that d still exists before the next
            // lines use it.
            EXPECT_FALSE(closed());
            EXPECT_TRUE(d.printRange->isChecked());
            d.cancelButton->click();
            EXPECT_TRUE(closed());
        }
    }
}

TEST_F(PrintWhatWindowTest, WeekLayoutAndFitGoToTheMonthJob)
{
    struct Case {
        int option;
        bool fit;
        bool workWeek;
        const char* side;
    };
    // Option 0 prints the whole week and so names no side. The other three print the work week,
    // and the side text tells them apart: option 1 gives "middle", 2 "right" and 3 "left".
    for (const Case& c : {Case{0, true, false, ""}, Case{1, false, true, "middle"}, Case{2, true, true, "right"},
                          Case{3, false, true, "left"}}) {
        SCOPED_TRACE(c.option);
        monthJobs.clear();
        PrintWhatWindow& d = open();
        d.OptionPrintWhat[static_cast<std::size_t>(c.option)]->setChecked(true);
        d.forcefitCheck->setChecked(c.fit);
        QTest::keyClick(&d, Qt::Key_Return); // Return presses Print...
        ASSERT_EQ(monthJobs.size(), 1u);
        EXPECT_EQ(monthJobs[0].range, ""); // the shown month
        EXPECT_EQ(monthJobs[0].printWorkWeek, c.workWeek);
        EXPECT_EQ(monthJobs[0].clipWhichSide, c.side);
        EXPECT_EQ(monthJobs[0].forceFitPage, c.fit);
        EXPECT_TRUE(closed());
    }
}

TEST_F(PrintWhatWindowTest, YearPageTakesTheTypedYearAfterTheDialogCloses)
{
    // A blank year is not refused here; it reaches the year job as 0.
    for (const auto& [typed, year] : {std::pair{"2009", 2009}, std::pair{"", 0}}) {
        PrintWhatWindow& d = open();
        d.printYearCheck->setChecked(true);
        d.oneYearField->setText(QString::fromLatin1(typed));
        d.PrintButton->click();
        EXPECT_TRUE(closed());
        EXPECT_TRUE(monthJobs.empty());
        // The list is not cleared between rounds, so the last entry is the current one: 2009
        // first, then 0. A second job that never ran would leave 2009 there and fail.
        EXPECT_EQ(yearJobs.back(), year);
    }
}

TEST_F(PrintWhatWindowTest, MenusFillABlankYearAndYearFieldsSelectOnFocus)
{
    PrintWhatWindow& d = open();
    d.printRange->setChecked(true);
    d.range->year1Field->setText(QStringLiteral("  "));
    // The row has to change, here from January to May, for the menu to react. Two spaces count as
    // blank, so the preset 2006 is put in.
    d.range->monthMenu->setCurrentIndex(4);
    EXPECT_EQ(d.range->year1Field->text(), QStringLiteral("2006"));
    d.range->year2Field->setText(QStringLiteral("2010"));
    d.range->monthMenu2->setCurrentIndex(2);
    // A year that is already filled in is left alone by its menu.
    EXPECT_EQ(d.range->year2Field->text(), QStringLiteral("2010"));

    // A widget gets keyboard focus only in an active window, so the focus steps below depend on
    // this wait, which kHangGuardMs limits.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d, kHangGuardMs));
    d.range->year2Field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.range->year2Field->selectedText(), QStringLiteral("2010"));
    // The typed digits replace the selected 2010, which is why selecting on focus matters: no
    // clearing is needed first.
    QTest::keyClicks(d.range->year2Field, QStringLiteral("2007"));
    EXPECT_EQ(d.range->year2Field->text(), QStringLiteral("2007"));
    QTest::keyClick(d.range->year2Field, Qt::Key_A); // digits only
    EXPECT_EQ(d.range->year2Field->text(), QStringLiteral("2007"));

    QTest::keyClick(&d, Qt::Key_Escape); // Escape presses Cancel
    EXPECT_TRUE(closed());
    EXPECT_TRUE(monthJobs.empty());
}

} // namespace
