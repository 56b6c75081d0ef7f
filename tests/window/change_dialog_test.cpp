// The Change Month sheet: filled from the shown month, its Change saves the shown month and
// moves to the typed one, and it closes after every Change.

#include <QLabel>
#include <QPushButton>

#include "controls/number_field.h"
#include "month_fixture.h"
#include "support/hang_guard.h"
#include "support/tab_chain.h"
#include "window/change_dialog.h"

namespace {

class ChangeMonth : public MonthWindowTest {
protected:
    // The reference is good until Change is pressed and settle() has run, since the closed sheet
    // is deleted then. A later showing has to be fetched anew.
    ChangeDialog& openSheet()
    {
        ChangeDialog::show(app().calWindow());
        ChangeDialog* sheet = ChangeDialog::existing();
        EXPECT_TRUE(sheet);
        return *sheet;
    }

    // The sheet opens with its fields filled in, so the old text is selected first and the first
    // key replaces it. The keys arrive one by one, and a refused character beeps without stopping
    // the rest.
    static void type(NumberField* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // A closed sheet waits for a deferred delete. Without this step existing() could still return
    // the old sheet right after Change.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST_F(ChangeMonth, OpensAsASheetFilledFromTheShownMonth)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    ChangeDialog& sheet = openSheet();
    EXPECT_EQ(sheet.parentWidget(), &w);
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowTitle(), "Change Month");
    EXPECT_EQ(sheet.size(), QSize(186, 82));
    EXPECT_EQ(sheet.StaticText1->text(), "Month (Numerically) :");
    EXPECT_EQ(sheet.StaticText2->text(), "Year:");
    EXPECT_EQ(sheet.MonthField->text(), "3");
    // The month is selected on opening, so typing replaces it at once.
    EXPECT_EQ(sheet.MonthField->selectedText(), "3");
    EXPECT_EQ(sheet.YearField->text(), "2009");
    EXPECT_EQ(sheet.MonthField->maxLength(), 2);
    EXPECT_EQ(sheet.YearField->maxLength(), 4);
    EXPECT_TRUE(sheet.ChangeButton->isDefault());
    EXPECT_EQ(sheet.ChangeButton->text(), "Change");
}

TEST_F(ChangeMonth, ChangeSavesTheShownMonthAndMovesToTheTypedOne)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    // The entry and the flag on day 25 exist only in this file, so finding them in the window
    // later shows that December was read from disk.
    writeFile(monthPath("Anna", "December 2011.tib"), monthBytes("Anna", 2011, 12, {{25, "presents"}}, {25}));
    changeDay(w, 17, "unsaved");
    ChangeDialog& sheet = openSheet();
    type(sheet.MonthField, "12");
    type(sheet.YearField, "2011x"); // the letter is refused
    EXPECT_EQ(fake().beeps, 1);
    QTest::keyClick(sheet.YearField, Qt::Key_Return); // presses Change
    settle();

    EXPECT_EQ(ChangeDialog::existing(), nullptr);
    // days counts from 0, so index 16 is day 17. The saved text is the day number, a line end and
    // the entry.
    EXPECT_EQ(readMonth(monthPath("Anna", "March 2009.tib"))->days[16].text, "17\runsaved");
    EXPECT_EQ(shownMonth(), std::make_pair(12, 2011));
    EXPECT_EQ(entry(w, 25), "presents");
    EXPECT_TRUE(w.grid().flagCheck(25));
    // Still the one beep for the letter: a Change that succeeds makes no sound.
    EXPECT_EQ(fake().beeps, 1);

    // Every showing starts again from the month then shown.
    ChangeDialog& again = openSheet();
    EXPECT_EQ(again.MonthField->text(), "12");
    EXPECT_EQ(again.YearField->text(), "2011");
}

// A number pasted with the middle button is taken whole or refused whole, as Ctrl+V takes it:
// "12.5" is never cut down to December.
TEST_F(ChangeMonth, AMiddleButtonPasteIsRefusedWholeNotCut)
{
    // What a line edit does on a middle click where the system keeps a selection (the offscreen
    // platform keeps none): the selected text goes in at the cursor.
    const auto middleButtonPaste = [](NumberField* field, const QString& text) {
        field->deselect();
        field->insert(text);
    };
    showCalendar("Anna", 2009, 3);
    ChangeDialog& sheet = openSheet();
    // Emptied first, so that a refused paste leaves "" and an accepted one leaves exactly the
    // pasted text.
    for (NumberField* field : {sheet.MonthField, sheet.YearField}) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    middleButtonPaste(sheet.MonthField, "12.5");
    middleButtonPaste(sheet.YearField, "2011.5");
    // Dropping only what does not fit would leave "12" here and "2011" in the year, both of them
    // valid.
    EXPECT_EQ(sheet.MonthField->text().toStdString(), "");
    EXPECT_EQ(sheet.YearField->text().toStdString(), "");
    // One beep for each refused paste, however many characters it had.
    EXPECT_EQ(fake().beeps, 2);

    middleButtonPaste(sheet.MonthField, "12");
    middleButtonPaste(sheet.YearField, "2011");
    QTest::keyClick(sheet.YearField, Qt::Key_Return); // presses Change
    settle();
    EXPECT_EQ(shownMonth(), std::make_pair(12, 2011));
    EXPECT_EQ(fake().beeps, 2);
}

TEST_F(ChangeMonth, ARefusedMonthOrYearBeepsAndTheSheetStillCloses)
{
    struct Row {
        const char* month;
        const char* year;
    };
    // A month above 12, a month below 1, no month, year 0 and no year; the other field is valid in
    // each row, so just one value causes the refusal.
    const Row rows[] = {{"13", "2009"}, {"0", "2009"}, {"", "2009"}, {"5", "0"}, {"5", ""}};
    CalWindow& w = showCalendar("Anna", 2009, 3);
    changeDay(w, 2, "typed before the refusal");
    int beeps = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.month) + "/" + row.year);
        ChangeDialog& sheet = openSheet();
        sheet.MonthField->setText(QString::fromLatin1(row.month));
        sheet.YearField->setText(QString::fromLatin1(row.year));
        QTest::mouseClick(sheet.ChangeButton, Qt::LeftButton);
        settle();
        EXPECT_EQ(ChangeDialog::existing(), nullptr);
        // The counter goes up by one per row, so a refusal that beeps twice or not at all fails in
        // its own row.
        EXPECT_EQ(fake().beeps, ++beeps);
        EXPECT_EQ(shownMonth(), std::make_pair(3, 2009));
        EXPECT_EQ(w.grid().monthTitle(), "March 2009");
    }
    // The shown month was saved before each refusal.
    EXPECT_EQ(readMonth(monthPath("Anna", "March 2009.tib"))->days[1].text, "2\rtyped before the refusal");
}

TEST_F(ChangeMonth, AFailedSaveKeepsTheMonth)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    // A folder with the month file's name stands in the way, so the file cannot be written.
    std::filesystem::create_directories(monthPath("Anna", "March 2009.tib"));
    changeDay(w, 1, "only copy");
    ChangeDialog& sheet = openSheet();
    // April 2009 is a valid month, so only the failed save can keep the window on March.
    sheet.MonthField->setText(QStringLiteral("4"));
    QTest::mouseClick(sheet.ChangeButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(shownMonth(), std::make_pair(3, 2009));
    // The entry exists nowhere but in the window, so moving on after the failed save would lose
    // it.
    EXPECT_EQ(entry(w, 1), "only copy");
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_TRUE(fake().messages[0].starts_with("March 2009 could not be saved."));
    EXPECT_EQ(ChangeDialog::existing(), nullptr);
}

TEST_F(ChangeMonth, TabGoesMonthYearChange)
{
    ChangeDialog& sheet = openSheet();
    // Tab moves the focus only within the active window, so the chain is not walked before the
    // sheet is in front.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet, kHangGuardMs));
    EXPECT_EQ(tabChain(sheet.MonthField), (std::vector<std::string>{"MonthField", "YearField", "ChangeButton"}));
}

TEST_F(ChangeMonth, AFieldThatGetsTheFocusHasItsTextSelected)
{
    showCalendar("Anna", 2009, 11);
    ChangeDialog& sheet = openSheet();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet, kHangGuardMs));
    sheet.YearField->setFocus(Qt::MouseFocusReason);
    // Does what a mouse click does after giving the focus: it places the cursor and drops the
    // selection. The selection therefore has to come afterwards, which is why the test waits for
    // it in the event loop.
    sheet.YearField->setCursorPosition(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.YearField->selectedText() == "2009"; }, kHangGuardMs))
        << "waited for the year to be selected";
    // The same rule for a field reached with Tab, where no click moves the cursor.
    sheet.MonthField->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.MonthField->selectedText() == "11"; }, kHangGuardMs))
        << "waited for the month to be selected";
}
