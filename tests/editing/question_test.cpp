// Clear Date from Edit Date, and Clear Month, each after its confirmation, on a shown June
// 2024 (day 1 in cell 7).

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "calendar/color_helpers.h"
#include "controls/number_field.h"
#include "editing/edit_date.h"
#include "editing/question.h"
#include "editing_fixture.h"
#include "support/fake_services.h"
#include "window/cal_window.h"

namespace {

// Starts each test with days 7, 8 and 30 holding an entry and a red flag, so a test can clear one
// and check that another is untouched. The entry holds "&&", the stored form of the single "&"
// that Edit Date shows.
class ClearTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        for (int d : {7, 8, 30}) {
            dayText(d) = std::to_string(d) + "\rPiano && choir";
            window->grid().flag(d, "255-0-0");
        }
    }
    const DayCell& cell(int d) { return window->grid().StaticText1[static_cast<std::size_t>(cellOfDay(d))]; }
    bool flagged(int d) const { return window->grid().hasFlag[static_cast<std::size_t>(cellOfDay(d))]; }
    std::string flagColour(int d) const { return window->grid().flagColor[static_cast<std::size_t>(cellOfDay(d))]; }

    // Opens the Clear Month question on the shown month. The reference holds only until the
    // question is answered and settle has run, since the question is then deleted.
    Question& askToClearMonth()
    {
        Question& q = Question::instance();
        q.clearedMonth = editedMonth();
        q.Statement->setText(
            QStringLiteral("Are you sure you want to clear the month?  All information in this month will be lost."));
        q.pos->setText(QStringLiteral("Clear Month"));
        q.pos->resize(95, q.pos->height());
        q.neg->setText(QStringLiteral("Cancel"));
        q.show();
        return q;
    }
};

TEST_F(ClearTest, ClearDateWithADayOutsideTheMonthBeepsAndAsksNothing)
{
    // No day typed, a day below 1, and one past the 30 days of June.
    for (const char* day : {"", "0", "31"}) {
        SCOPED_TRACE(day);
        const int beeps = fake().beeps;
        EditDate::showFromMenu(editedMonth());
        EditDate& dialog = *EditDate::existing();
        type(dialog.dayfield, day);
        click(dialog.clearDate);
        EXPECT_EQ(fake().beeps, beeps + 1);
        EXPECT_EQ(Question::existing(), nullptr);
        EXPECT_EQ(EditDate::existing(), &dialog);
        // Closing and settling here gives the next round a new dialog with an empty day field.
        click(dialog.Cancel);
        settle();
    }
}

TEST_F(ClearTest, ClearDateAnsweredCancelKeepsEverything)
{
    EditDate::showFromMenu(editedMonth());
    EditDate& dialog = *EditDate::existing();
    // The leading zero is accepted: "07" loads day 7, whose entry the next typing adds to.
    type(dialog.dayfield, "07");
    type(dialog.info, " and more");
    click(dialog.clearDate);
    Question* question = Question::existing();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Statement->text(), "Pressing Clear will delete everything from this date including flags.  "
                                           "Are you sure you want to Clear the date?");
    EXPECT_EQ(question->pos->text(), "Clear");
    EXPECT_EQ(question->neg->text(), "Cancel");

    click(question->neg);
    settle();
    EXPECT_EQ(Question::existing(), nullptr);
    ASSERT_EQ(EditDate::existing(), &dialog);
    // Cancel returns to the same dialog with the typed words still in it, while the grid keeps the
    // old entry, as those words were never accepted.
    EXPECT_EQ(dialog.info->toPlainText(), "Piano & choir and more");
    EXPECT_TRUE(dialog.flagBox->isChecked());
    EXPECT_EQ(dayText(7), "7\rPiano && choir");
    EXPECT_TRUE(flagged(7));
}

TEST_F(ClearTest, ClearDateAnsweredClearEmptiesTheDayAndClosesWithoutSaving)
{
    EditDate::showFromMenu(editedMonth());
    EditDate& dialog = *EditDate::existing();
    type(dialog.dayfield, "07");
    type(dialog.info, " typed");
    click(dialog.clearDate);
    ASSERT_NE(Question::existing(), nullptr);
    QTest::keyClick(Question::existing(), Qt::Key_Return); // the default button answers
    settle();

    EXPECT_EQ(Question::existing(), nullptr);
    EXPECT_EQ(EditDate::existing(), nullptr);
    // The number and a LF are what initCalDates writes for a day without an entry.
    EXPECT_EQ(dayText(7), "7\n");
    EXPECT_FALSE(flagged(7));
    EXPECT_EQ(flagColour(7), "255-0-0"); // left as it was; never shown on an unflagged day
    EXPECT_EQ(cell(7).TextColor, QColor(10, 20, 30));
    EXPECT_EQ(dayText(8), "8\rPiano && choir");
    EXPECT_TRUE(flagged(8));
    // The clearing changes the grid alone. The month file appears only with the explicit autosave
    // below, which must then write the day without its entry.
    EXPECT_FALSE(monthFile().exists());

    ASSERT_TRUE(window->grid().autosave());
    EXPECT_EQ(monthFile().readAll().value_or("").find("7\rPiano"), std::string::npos);
}

// Day 7 goes through Clear and its question, day 8 through the deflag button and OK, and both must
// end in the same colour: the fixture's 10-20-30 while the preference is on, black while it is
// off.
TEST_F(ClearTest, ClearDateAndDeflagGiveADayTheColourInForce)
{
    const struct {
        bool switchOn;
        QColor expected;
    } rows[] = {{true, QColor(10, 20, 30)}, {false, QColor(0, 0, 0)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.switchOn);
        app().prefs.hasCurrentFontcolor = r.switchOn;
        // The round before has unflagged both days, so they are flagged again.
        for (int d : {7, 8})
            window->grid().flag(d, "255-0-0");

        EditDate::showForDay(editedMonth(), 7);
        click(EditDate::existing()->clearDate);
        click(Question::existing()->pos);
        settle();
        EditDate::showForDay(editedMonth(), 8);
        click(EditDate::existing()->deflagButton);
        click(EditDate::existing()->ok);
        settle();

        EXPECT_EQ(cell(7).TextColor, r.expected);
        EXPECT_EQ(cell(8).TextColor, r.expected);
    }
}

// Clear is answered while no Edit Date is open: the answer must neither open one nor touch the
// grid.
TEST_F(ClearTest, ClearAnswerWithoutEditDateDoesNothing)
{
    Question& q = Question::instance();
    q.pos->setText(QStringLiteral("Clear"));
    q.neg->setText(QStringLiteral("Cancel"));
    click(q.pos);
    settle();
    EXPECT_EQ(EditDate::existing(), nullptr);
    EXPECT_EQ(dayText(7), "7\rPiano && choir");
    EXPECT_TRUE(flagged(7));
}

TEST_F(ClearTest, ClearMonthAnsweredCancelOrEscapeChangesNothing)
{
    // Escape must count as the negative answer, just like a click on Cancel.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        Question& q = askToClearMonth();
        // The button keeps the width it was given before show, so the longer label does not lose
        // it to a new layout.
        EXPECT_EQ(q.pos->width(), 95);
        if (escape)
            QTest::keyClick(&q, Qt::Key_Escape);
        else
            click(q.neg);
        settle();
        EXPECT_EQ(Question::existing(), nullptr);
        EXPECT_EQ(dayText(30), "30\rPiano && choir");
        EXPECT_TRUE(flagged(30));
    }
}

TEST_F(ClearTest, ClearMonthEmptiesEveryDayWithoutSaving)
{
    // Laying out the month again also drops the entries and flags that SetUp made.
    showMonth(2024, 6, 2); // week from Monday: day 1 in cell 6
    for (int d : {1, 15, 30}) {
        dayText(d) = std::to_string(d) + "\rSwim";
        window->grid().flag(d, "0-128-0");
    }
    click(askToClearMonth().pos);
    settle();

    EXPECT_EQ(Question::existing(), nullptr);
    // Goes over the whole month, as the days that held nothing must also come out with the bare
    // number and the font colour.
    for (int d = 1; d <= 30; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(dayText(d), std::to_string(d) + "\n");
        EXPECT_FALSE(flagged(d));
        // Clear Month empties the stored flag colour as well, whereas Clear Date leaves it in
        // place.
        EXPECT_EQ(flagColour(d), "");
        EXPECT_EQ(cell(d).TextColor, QColor(10, 20, 30));
    }
    EXPECT_EQ(window->grid().startdate, 6);
    // The neighbour cells are laid out anew: cell 5 is the one before day 1, and cell 36 is 6 +
    // 30, the first after day 30.
    EXPECT_EQ(window->grid().StaticText1[5].Text, "31 <- May");
    EXPECT_EQ(window->grid().StaticText1[36].Text, "1 -> July");
    EXPECT_EQ(window->grid().printDateSquareLimit, 35); // five week rows for cells 6 to 35
    EXPECT_FALSE(monthFile().exists());
}

} // namespace
