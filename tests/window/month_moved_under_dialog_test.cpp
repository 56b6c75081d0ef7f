// A dialog opened on one month of a calendar whose grid has since come to show another: its OK
// writes nothing into the month now shown, says so, and the dialog stays open (Clear Month's
// question goes, as an answered question does).

#include <functional>

#include <QCheckBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/number_field.h"
#include "editing/edit_date.h"
#include "editing/edit_special.h"
#include "editing/question.h"
#include "month_fixture.h"
#include "window/change_dialog.h"

namespace {

// Checks that a dialog's OK acts only on the month and calendar it was opened for. The first test
// runs one table over the dialogs: open on March 2009, change what the grid or calendar shows,
// note the state, press OK, and compare with what was noted. The second follows the Change Month
// sheet through a refused Change and the accepted one after it. Dialogs are reached through their
// static existing(), so they have to be deleted between rows and tests.
class MonthMovedUnderDialog : public MonthWindowTest {
protected:
    // A failed ASSERT can leave a dialog open, so whatever remains is deleted here, before the
    // base class takes down its own part. Where existing() is null, the delete does nothing.
    void TearDown() override
    {
        delete Question::existing();
        delete EditDate::existing();
        delete EditSpecial::existing();
        delete ChangeDialog::existing();
        MonthWindowTest::TearDown();
    }

    static EditedGrid edited(CalWindow& w) { return EditedGrid(w.grid(), w); }
};

} // namespace

TEST_F(MonthMovedUnderDialog, OkWritesNothingSaysSoAndTheDialogStays)
{
    struct Row {
        const char* name;
        // The dialog that must stay, its text typed; nullptr for a question, which goes once answered.
        std::function<QWidget*(CalWindow&)> open;
        std::function<void(CalWindow&)> moveAway;  // what comes up under it
        std::function<void()> press;               // its OK
        const char* opened;                        // what the message names
    };
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this lambda: the
    // row itself goes on.
    const auto toApril = [](CalWindow& w) { ASSERT_TRUE(w.grid().changeMonth(4, 2009)); };
    const auto editDate = [](CalWindow& w) -> QWidget* {
        EditDate::showForDay(edited(w), 5);
        EditDate* dialog = EditDate::existing();
        QTest::keyClicks(dialog->info, " and typed");
        return dialog;
    };
    // The rows move to April 2009 except the second, which keeps the month and changes only the
    // user. A matching month alone must therefore not let OK through.
    const Row rows[] = {
        {"Edit Date", editDate, toApril, [] { EditDate::existing()->ok->click(); }, "March 2009 of the calendar Anna"},
        {"Edit Date, another calendar", editDate, [](CalWindow&) { app().calendar.user = "Bob"; },
         [] { EditDate::existing()->ok->click(); }, "March 2009 of the calendar Anna"},
        {"Clear Date", editDate, toApril,
         [] {
             // Clear Date asks first, so the refusal comes after the question is answered. The
             // dialog that must stay is still Edit Date, which open returned.
             EditDate::existing()->clearDate->click();
             Question::existing()->pos->click();
         },
         "March 2009 of the calendar Anna"},
        {"Edit Special",
         [](CalWindow& w) -> QWidget* {
             EditSpecial::showDialog(edited(w));
             EditSpecial* dialog = EditSpecial::existing();
             dialog->All->click(); // every Sunday
             QTest::keyClicks(dialog->info, "typed");
             return dialog;
         },
         toApril, [] { EditSpecial::existing()->ok->click(); }, "March 2009 of the calendar Anna"},
        {"Change Month",
         [](CalWindow& w) -> QWidget* {
             ChangeDialog::show(w);
             ChangeDialog* sheet = ChangeDialog::existing();
             // June 2030 is a valid target, so the refusal can only come from the month having
             // moved.
             sheet->MonthField->setText("6");
             sheet->YearField->setText("2030");
             return sheet;
         },
         toApril, [] { ChangeDialog::existing()->ChangeButton->click(); }, "March 2009 of the calendar Anna"},
        {"Clear Month",
         [](CalWindow&) -> QWidget* {
             (void)app()._ActionClearCalendar_Action(); // the command of Clear Month...
             // EXPECT rather than ASSERT, which would not compile in a lambda that returns a
             // value.
             EXPECT_TRUE(Question::existing() && Question::existing()->isVisible());
             return nullptr;
         },
         [toApril](CalWindow& w) {
             toApril(w);
             // Gives April's day 5 some text. Without it the day would be empty before and after,
             // and a wrongly cleared month would pass the comparison.
             changeDay(w, 5, "April's");
         },
         [] { Question::existing()->pos->click(); }, "March 2009 of the calendar Anna"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake().messages.clear();
        std::filesystem::remove_all(dataFolderPath() / "Anna");
        const std::string march = monthBytes("Anna", 2009, 3, {{5, "old"}});
        writeFile(monthPath("Anna", "March 2009.tib"), march);
        CalWindow& w = showCalendar("Anna", 2009, 3);
        ASSERT_EQ(entry(w, 5), "old");
        const QPointer<QWidget> dialog = row.open(w);
        // Has to be read before the press: afterwards a null pointer could also mean that a dialog
        // which should have stayed was destroyed.
        const bool asked = dialog.isNull();
        row.moveAway(w);
        // The state is noted after the move and before the press, so the expected values are those
        // of April, or of Bob, and not of March.
        const std::string shownUser = app().calendar.user;
        const auto monthShown = shownMonth();
        const std::string day5 = entry(w, 5);
        const std::set<std::string> files = filesIn(dataFolderPath() / "Anna");

        row.press();
        // Objects given to deleteLater() go only when this event is delivered, and no event loop
        // runs here to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Comparing the whole list also proves that the message came exactly once.
        EXPECT_EQ(fake().messages, std::vector<std::string>{"This dialog was opened for " + std::string(row.opened) +
                                                            ", which is no longer shown. Nothing was changed."});
        if (asked)
            EXPECT_EQ(Question::existing(), nullptr);
        else
            EXPECT_TRUE(dialog && dialog->isVisible());
        EXPECT_EQ(app().calendar.user, shownUser);
        EXPECT_EQ(shownMonth(), monthShown);
        EXPECT_EQ(entry(w, 5), day5);
        EXPECT_EQ(filesIn(dataFolderPath() / "Anna"), files);
        EXPECT_EQ(readFile(monthPath("Anna", "March 2009.tib")), march);
        delete dialog.data();
    }
}

// The sheet has no other way out than Change: after saying so, it takes the month now shown,
// and the next Change goes ahead from there.
TEST_F(MonthMovedUnderDialog, TheChangeMonthSheetGoesAheadAtTheSecondChange)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    ChangeDialog::show(w);
    ChangeDialog* sheet = ChangeDialog::existing();
    sheet->MonthField->setText("6");
    sheet->YearField->setText("2030");
    ASSERT_TRUE(w.grid().changeMonth(4, 2009));
    changeDay(w, 2, "April's");
    sheet->ChangeButton->click();
    ASSERT_EQ(ChangeDialog::existing(), sheet);
    EXPECT_EQ(fake().messages.size(), 1u);

    // The fields are not typed again, so reaching June 2030 shows that the sheet kept them through
    // the refusal.
    sheet->ChangeButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ChangeDialog::existing(), nullptr);
    EXPECT_EQ(shownMonth(), std::make_pair(6, 2030));
    // The accepted Change saves the month it leaves, which is April with its unsaved edit, not the
    // March the sheet was opened on.
    EXPECT_EQ(readMonth(monthPath("Anna", "April 2009.tib"))->days[1].text, "2\rApril's");
    EXPECT_EQ(fake().messages.size(), 1u);
}
