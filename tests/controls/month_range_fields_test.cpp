/*
 * Checks the two month menus and two year fields that together name a range of months. Range
 * builds them on a bare widget with both menus filled, and set() enters a whole range through the
 * widgets. The tests then read the result back from the fields or from rangeString, monthCount and
 * the two year checks; one test shows the widget to try a real click.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QWidget>

#include "controls/number_field.h"
#include "controls/month_range_fields.h"
#include "support/hang_guard.h"

namespace {

const std::vector<std::string> kNames = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

struct Range {
    QWidget dialog;
    // dialog is declared first because members are built in that order and fields takes its
    // address; fields is also destroyed before it.
    MonthRangeFields fields{&dialog, {54, 53, 55, 53, 53}, 2006};

    Range()
    {
        MonthRangeFields::addMonthNames(fields.monthMenu, kNames);
        MonthRangeFields::addMonthNames(fields.monthMenu2, kNames);
    }
    void set(int m1, const char* y1, int m2, const char* y2)
    {
        // Menus count rows from 0, so month 11 is row 10. The month goes in before the year
        // because a change of month fills an empty year, which would undo a year set to empty
        // text.
        fields.monthMenu->setCurrentIndex(m1 - 1);
        fields.year1Field->setText(QString::fromLatin1(y1));
        fields.monthMenu2->setCurrentIndex(m2 - 1);
        fields.year2Field->setText(QString::fromLatin1(y2));
    }
};

} // namespace

TEST(MonthRangeFields, ChoosingAMonthFillsAnEmptyYearOnly)
{
    Range r;
    // Adding the rows selected the first one, which filled both fields.
    EXPECT_EQ(r.fields.monthMenu->count(), 12);
    EXPECT_EQ(r.fields.year1Field->text(), "2006");
    EXPECT_EQ(r.fields.year2Field->text(), "2006");

    r.fields.year1Field->setText("   ");
    r.fields.year2Field->setText("");
    // Row 0 is current, so moving to row 4 is a real change; blanks alone count as an empty year
    // here.
    r.fields.monthMenu->setCurrentIndex(4);
    EXPECT_EQ(r.fields.year1Field->text(), "2006");
    EXPECT_EQ(r.fields.year2Field->text(), ""); // the other menu did not change

    // Two digits are an unfinished year, yet not an empty one, so the month change leaves them.
    r.fields.year1Field->setText("19");
    r.fields.monthMenu->setCurrentIndex(5);
    EXPECT_EQ(r.fields.year1Field->text(), "19");
}

TEST(MonthRangeFields, AMenuHoldsTwelveMonthsWhateverTheTable)
{
    QWidget dialog;
    MonthRangeFields fields(&dialog, {54, 53, 55, 53, 53}, 2006);
    std::vector<std::string> names = kNames;
    names.push_back("Thirteenth");
    MonthRangeFields::addMonthNames(fields.monthMenu, names);
    MonthRangeFields::addMonthNames(fields.monthMenu2, {"Only", "Two"});
    EXPECT_EQ(fields.monthMenu->count(), 12);
    EXPECT_EQ(fields.monthMenu->itemText(11), "December");
    EXPECT_EQ(fields.monthMenu2->count(), 12);
}

TEST(MonthRangeFields, CountsAndChecks)
{
    struct Case {
        int m1;
        const char* y1;
        int m2;
        const char* y2;
        // Both end months count: 11/2006 to 2/2007 is 12 + 2 - 11 + 1 = 4. A backward range counts
        // the same way below zero, 3/2006 to 1/2006 giving -3. No range gives 0, so 0 marks a row
        // whose count isn't checked.
        int count;
        bool complete;
        bool inRange;
    } cases[] = {
        {3, "2006", 3, "2006", 1, true, true},     {11, "2006", 2, "2007", 4, true, true},
        {3, "2006", 1, "2006", -3, true, true},    {1, "2006", 1, "2008", 25, true, true},
        {1, "2006", 2, "2008", 26, true, true},    {12, "2007", 12, "2005", -25, true, true},
        {1, "2007", 12, "2006", -2, true, true},   {1, "206", 1, "2006", 0, false, true},
        {1, "", 1, "2006", 0, false, false},       {1, "0000", 2, "0000", 2, true, false},
        {12, "9999", 12, "9999", 1, true, true},
    };
    for (const Case& c : cases) {
        Range r;
        r.set(c.m1, c.y1, c.m2, c.y2);
        const std::string what = r.fields.rangeString();
        if (c.count != 0) {
            EXPECT_EQ(r.fields.monthCount(), c.count) << what;
        }
        EXPECT_EQ(r.fields.yearsComplete(), c.complete) << what;
        EXPECT_EQ(r.fields.yearsInRange(), c.inRange) << what;
    }
    Range r;
    r.set(1, "2005", 12, "2006");
    EXPECT_EQ(r.fields.rangeString(), "1/2005-12/2006");
}

TEST(MonthRangeFields, FocusSelectsTheWholeYear)
{
    Range r;
    r.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r.dialog, kHangGuardMs));
    r.fields.year2Field->setText("2031");
    QTest::mouseClick(r.fields.year2Field, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(r.fields.year2Field->hasFocus());
    // The selection comes from the event loop, after the click's own placing of the cursor.
    EXPECT_TRUE(QTest::qWaitFor([&r] { return r.fields.year2Field->selectedText() == "2031"; }, kHangGuardMs))
        << "waited for the year to be selected; selected: " << r.fields.year2Field->selectedText().toStdString();
    // With 2031 selected, the first key replaces it and the others follow.
    QTest::keyClicks(r.fields.year2Field, "1999");
    EXPECT_EQ(r.fields.year2Field->text(), "1999");
}
