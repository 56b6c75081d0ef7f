// Edit Special driven with simulated clicks and keys on a hidden calendar window.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "controls/number_field.h"
#include "editing/edit_special.h"
#include "editing_fixture.h"
#include "fill_oracle.h"
#include "support/fake_services.h"
#include "support/hang_guard.h"
#include "support/tab_chain.h"
#include "window/cal_window.h"

namespace {

using special_fill::Choice;
using special_fill::Rule;

// Drives the dialog through its widgets. choose() turns a Choice into clicks and keys, allTexts()
// records the cells beforehand, and cellsGiven() compares them afterwards and returns the cells
// that got the entry.
class EditSpecialTest : public EditingTest {
protected:
    EditSpecial& open()
    {
        EditSpecial::showDialog(editedMonth());
        return *EditSpecial::existing();
    }
    static QCheckBox* ordinalBox(EditSpecial& dialog, int k)
    {
        // CheckBox2 is left out because it is the box for every N days; the ordinals 1 to 4 are
        // these four boxes in order, and k must be in that range.
        QCheckBox* boxes[] = {dialog.CheckBox1, dialog.CheckBox3, dialog.CheckBox4, dialog.CheckBox5};
        return boxes[k - 1];
    }
    static void chooseStep(QComboBox* menu, int row)
    {
        QTest::keyClick(menu, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
    }
    // Steps 1 to 7 stand in rows 0 to 6 and 14 follows them in row 7.
    static int stepRow(int step) { return step == 14 ? 7 : step - 1; }
    static void choose(EditSpecial& dialog, const Choice& c)
    {
        // The box is clicked before its chooser because ticking it enables the list or menu, and
        // ticking All or an ordinal also selects row 0. A row picked earlier would be lost.
        switch (c.rule) {
        case Rule::AllWeekdays:
            click(dialog.All);
            clickRow(dialog.ListBox1, c.weekdayRow);
            break;
        case Rule::NthWeekday:
            click(ordinalBox(dialog, c.occurrence));
            clickRow(dialog.ListBox2, c.weekdayRow);
            break;
        case Rule::EveryNDays:
            click(dialog.CheckBox2);
            chooseStep(dialog.freqchoose, stepRow(c.step));
            // A first or last day of 0 stands for an empty field, which has no text to type.
            type(dialog.dayStart, c.firstDay ? std::to_string(c.firstDay) : "");
            type(dialog.dayend, c.lastDay ? std::to_string(c.lastDay) : "");
            break;
        case Rule::None:
            break;
        }
    }
    std::array<std::string, 43> allTexts() const
    {
        std::array<std::string, 43> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = window->grid().StaticText1[i].Text;
        return texts;
    }
    // The cells whose text grew by a CR and the entry since `before`; fails on any other change.
    std::vector<int> cellsGiven(const std::array<std::string, 43>& before, const std::string& entry) const
    {
        std::vector<int> cells;
        // Cells run from 1 to 42, and going up in order gives a sorted list that can be compared
        // directly with the expected one.
        for (int i = 1; i <= 42; ++i) {
            const std::string& now = window->grid().StaticText1[static_cast<std::size_t>(i)].Text;
            if (now == before[static_cast<std::size_t>(i)])
                continue;
            EXPECT_EQ(now, before[static_cast<std::size_t>(i)] + "\r" + entry) << "cell " << i;
            cells.push_back(i);
        }
        return cells;
    }

    struct ChooserState {
        const char* ticked; // object name of the one ticked box, "" for none
        bool list1, list2, freq;
        // -1 is for a list in which no row is current; a disabled list can still have a current
        // row.
        int row1, row2;
    };
    static void expectState(EditSpecial& d, const ChooserState& s)
    {
        for (QCheckBox* box : {d.All, d.CheckBox1, d.CheckBox3, d.CheckBox4, d.CheckBox5, d.CheckBox2})
            EXPECT_EQ(box->isChecked(), box->objectName() == QLatin1String(s.ticked)) << box->text().toStdString();
        EXPECT_EQ(d.ListBox1->isEnabled(), s.list1);
        EXPECT_EQ(d.ListBox2->isEnabled(), s.list2);
        EXPECT_EQ(d.freqchoose->isEnabled(), s.freq);
        EXPECT_EQ(d.ListBox1->currentRow(), s.row1);
        EXPECT_EQ(d.ListBox2->currentRow(), s.row2);
    }
};

TEST_F(EditSpecialTest, EveryOpeningStartsFromTheDesign)
{
    // The value says how the opening is closed, so the second opening follows a Cancel and the
    // third an OK.
    for (const bool viaOk : {false, true, false}) {
        EditSpecial& dialog = open();
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.windowTitle(), "Edit Special");
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(dialog.size(), QSize(592, 250));
        expectState(dialog, {"", false, false, false, -1, -1});
        EXPECT_EQ(dialog.freqchoose->currentText(), "Day");
        EXPECT_EQ(dialog.ListBox1->count(), 7);
        EXPECT_EQ(dialog.ListBox2->item(6)->text(), "Saturday");
        EXPECT_TRUE(dialog.dayStart->text().isEmpty());
        EXPECT_TRUE(dialog.dayend->text().isEmpty());
        EXPECT_TRUE(dialog.info->toPlainText().isEmpty());
        EXPECT_EQ(dialog.Warning->text(), "You can only choose one option at a time.");

        click(dialog.CheckBox2);
        // Row 3 is 4 Days. With days 1 to 30 of June this is a valid fill, so OK really closes the
        // dialog.
        chooseStep(dialog.freqchoose, 3);
        type(dialog.dayStart, "1");
        type(dialog.dayend, "30");
        type(dialog.info, "Water plants");
        click(viaOk ? dialog.ok : dialog.cancel);
        settle();
        ASSERT_EQ(EditSpecial::existing(), nullptr);
    }
}

TEST_F(EditSpecialTest, OneOptionAtATime)
{
    struct Case {
        const char* name;
        std::vector<std::string> steps; // box names to click, or "list2:N", "freq:N"
        ChooserState state;
        const char* step;
    };
    // Ticking All or an ordinal puts its list on row 0, even if another row was chosen before:
    // Friday picked for the 1st is gone after the 3rd is ticked. Unticking, or ticking an option
    // of another kind, disables a chooser but leaves its row or step as it was, so -1 is left only
    // in a list that was not used.
    const Case cases[] = {
        {"All", {"All"}, {"All", true, false, false, 0, -1}, "Day"},
        {"2nd after All", {"All", "CheckBox3"}, {"CheckBox3", false, true, false, 0, 0}, "Day"},
        {"3rd after 1st with Friday", {"CheckBox1", "list2:5", "CheckBox4"}, {"CheckBox4", false, true, false, -1, 0}, "Day"},
        {"Every after 4th", {"CheckBox5", "CheckBox2"}, {"CheckBox2", false, false, true, -1, 0}, "Day"},
        {"All after Every", {"CheckBox2", "All"}, {"All", true, false, false, 0, -1}, "Day"},
        {"unticking Every", {"CheckBox2", "freq:2", "CheckBox2"}, {"", false, false, false, -1, -1}, "3 Days"},
        {"Every again keeps its step", {"CheckBox2", "freq:2", "CheckBox2", "CheckBox2"}, {"CheckBox2", false, false, true, -1, -1}, "3 Days"},
        {"unticking All keeps its row", {"All", "CheckBox1", "All", "All"}, {"", false, false, false, 0, 0}, "Day"},
        {"unticking an ordinal", {"CheckBox3", "list2:3", "CheckBox3"}, {"", false, false, false, -1, 3}, "Day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSpecial& dialog = open();
        for (const std::string& step : c.steps) {
            // rfind from position 0 tests for a prefix; the number starts after its 6 characters,
            // or after 5 for the freq steps.
            if (step.rfind("list2:", 0) == 0)
                clickRow(dialog.ListBox2, std::stoi(step.substr(6)));
            else if (step.rfind("freq:", 0) == 0)
                chooseStep(dialog.freqchoose, std::stoi(step.substr(5)));
            else
                click(dialog.findChild<QCheckBox*>(QString::fromStdString(step)));
        }
        expectState(dialog, c.state);
        EXPECT_EQ(dialog.freqchoose->currentText().toStdString(), c.step);
        click(dialog.cancel);
        settle();
    }
}

TEST_F(EditSpecialTest, TabGoesThroughEachChoiceWithItsChooserThenTheEntryAndTheButtons)
{
    EditSpecial& dialog = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, kHangGuardMs));
    // Only the chooser of the ticked choice is enabled, so only it is visited.
    click(dialog.CheckBox1);
    // ListBox2 serves the four ordinal boxes together and comes after the last of them. The day
    // fields are reached here too, though the choice they belong to is not ticked.
    EXPECT_EQ(tabChain(dialog.All),
              (std::vector<std::string>{"All", "CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5", "ListBox2", "CheckBox2",
                                        "dayStart", "dayend", "info", "cancel", "ok"}));
    click(dialog.All);
    EXPECT_EQ(tabChain(dialog.All), (std::vector<std::string>{"All", "ListBox1", "CheckBox1", "CheckBox3", "CheckBox4",
                                                                "CheckBox5", "CheckBox2", "dayStart", "dayend", "info",
                                                                "cancel", "ok"}));
    click(dialog.CheckBox2);
    EXPECT_EQ(tabChain(dialog.All), (std::vector<std::string>{"All", "CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5",
                                                                "CheckBox2", "freqchoose", "dayStart", "dayend", "info",
                                                                "cancel", "ok"}));
}

TEST_F(EditSpecialTest, DayFieldsTakeTwoDigitsWhateverIsTicked)
{
    EditSpecial& dialog = open();
    click(dialog.All);
    // The x is refused with the one beep; the 3 finds two digits in place and is dropped silently.
    type(dialog.dayStart, "1x23");
    type(dialog.dayend, "7");
    EXPECT_EQ(dialog.dayStart->text(), "12");
    EXPECT_EQ(dialog.dayend->text(), "7");
    EXPECT_EQ(fake().beeps, 1);
}

TEST_F(EditSpecialTest, OkAppendsTheEntryAsTypedAndSavesNothing)
{
    showMonth(2023, 11, 2); // day 1 a Wednesday in cell 3
    // Days 8 and 15 are Wednesdays with an entry each, one right after the number line and one
    // after an empty line, so both forms are appended to.
    dayText(8) = "8\rDentist";
    dayText(15) = "15\n\rPiano";
    const auto before = allTexts();
    EditSpecial& dialog = open();
    // Row 3 is Wednesday, which falls on days 1, 8, 15, 22 and 29; with day 1 in cell 3 these are
    // cells 3, 10, 17, 24 and 31.
    choose(dialog, Choice{Rule::AllWeekdays, 3, 0, 0, 0, 0});
    type(dialog.info, "Tom & Jerry");
    QTest::keyClick(dialog.info, Qt::Key_Return);
    type(dialog.info, "  second line ");
    click(dialog.ok);
    settle();

    EXPECT_EQ(EditSpecial::existing(), nullptr);
    EXPECT_EQ(cellsGiven(before, "Tom & Jerry\r  second line "), (std::vector<int>{3, 10, 17, 24, 31}));
    // The entry goes in as typed: the ampersand stays single and the outer blanks stay, while the
    // Return becomes CR.
    EXPECT_EQ(dayText(8), "8\rDentist\rTom & Jerry\r  second line ");
    EXPECT_EQ(dayText(1), "1\n\rTom & Jerry\r  second line ");
    EXPECT_EQ(fake().beeps, 0);
    EXPECT_FALSE(monthFile().exists());

    // The same again appends again; the next automatic save stores both.
    EditSpecial& again = open();
    choose(again, Choice{Rule::NthWeekday, 3, 1, 0, 0, 0});
    type(again.info, "x");
    QTest::keyClick(again.info, Qt::Key_Enter, Qt::KeypadModifier); // Enter is OK
    settle();
    EXPECT_EQ(EditSpecial::existing(), nullptr);
    EXPECT_EQ(dayText(1), "1\n\rTom & Jerry\r  second line \rx");
    EXPECT_FALSE(monthFile().exists());
    // OK changed just the grid; this call is what writes the month file, with both entries in it.
    ASSERT_TRUE(window->grid().autosave());
    EXPECT_NE(monthFile().readAll().value_or("").find("1\n\rTom & Jerry\r  second line \rx"), std::string::npos);
}

TEST_F(EditSpecialTest, BlankEntryClosesWithoutChanges)
{
    const auto before = allTexts();
    for (const bool withOption : {false, true}) {
        EditSpecial& dialog = open();
        if (withOption)
            choose(dialog, Choice{Rule::AllWeekdays, 2, 0, 0, 0, 0});
        // Blanks and a line break count as no entry. OK then closes without a beep even with no
        // option ticked, a case that beeps once there is text.
        type(dialog.info, "  ");
        QTest::keyClick(dialog.info, Qt::Key_Return);
        click(dialog.ok);
        settle();
        EXPECT_EQ(EditSpecial::existing(), nullptr);
    }
    EXPECT_EQ(allTexts(), before);
    EXPECT_EQ(fake().beeps, 0);
}

TEST_F(EditSpecialTest, AnEntryNoDayWouldReceiveBeepsAndStays)
{
    struct Case {
        const char* name;
        Choice choice;
    };
    // June has 30 days, and 31 isn't cut back to the last day: the whole fill is refused. The
    // other rows leave out the option or the first day, or put the days in reverse.
    const Case cases[] = {
        {"no option", Choice{}},
        {"every day from 20 to 10", Choice{Rule::EveryNDays, -1, 0, 1, 20, 10}},
        {"every day to 31 in June", Choice{Rule::EveryNDays, -1, 0, 1, 1, 31}},
        {"every day with no first day", Choice{Rule::EveryNDays, -1, 0, 1, 0, 10}},
    };
    const auto before = allTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int beeps = fake().beeps;
        EditSpecial& dialog = open();
        choose(dialog, c.choice);
        type(dialog.info, "Yoga");
        click(dialog.ok);
        settle();
        ASSERT_EQ(EditSpecial::existing(), &dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.info->toPlainText(), "Yoga");
        EXPECT_EQ(fake().beeps, beeps + 1);
        click(dialog.cancel);
        settle();
    }
    EXPECT_EQ(allTexts(), before);
}

TEST_F(EditSpecialTest, EntriesNeverCarryChr1OrNul)
{
    EditSpecial& dialog = open();
    // Row 0 with occurrence 2 is the second Sunday. June 2024 begins on a Saturday, so the first
    // two Sundays are days 2 and 9, and day 9 gets the entry.
    choose(dialog, Choice{Rule::NthWeekday, 0, 2, 0, 0, 0});
    dialog.info->insertPlainText(QStringLiteral("A") + QChar(1) + QStringLiteral("B") + QChar(0) + QStringLiteral("C"));
    click(dialog.ok);
    EXPECT_EQ(dayText(9), "9\n\rABC"); // 2nd Sunday of June 2024
}

// Every option through the dialog, for a month starting on each weekday and a week starting
// on each weekday: the cells that get the entry are exactly the days the calendar names.
TEST_F(EditSpecialTest, EveryOptionInEveryMonthShapeThroughTheDialog)
{
    // Besides the weekdays, these months cover the four lengths: 28, 29, 30 and 31 days.
    const std::pair<int, int> months[] = {{2015, 2}, {2024, 4}, {2024, 10}, {2023, 11},
                                          {2024, 2}, {2024, 3}, {2023, 7}}; // day 1 Sunday .. Saturday
    // Numbers the 49 pairs of month and week start from 0 to 48, and serves to vary the choices
    // from one pair to the next.
    int shape = 0;
    for (const auto& [year, month] : months) {
        for (int u = 1; u <= 7; ++u, ++shape) {
            const ShownMonth m{year, month, u};
            showMonth(year, month, u);
            // The window and the expected cells must agree on where day 1 stands before the fills
            // can be compared.
            ASSERT_EQ(window->grid().startdate, m.startdate());
            std::vector<Choice> choices;
            for (int row = 0; row < 7; ++row)
                choices.push_back({Rule::AllWeekdays, row, 0, 0, 0, 0});
            for (int k = 1; k <= 4; ++k) {
                // Going up by 2 gives three different weekdays modulo 7: shape 0 with k 1 takes
                // rows 1, 3 and 5, and the next shape takes 2, 4 and 6.
                for (int i = 0; i < 3; ++i) // three weekdays for each, turning with the shape
                    choices.push_back({Rule::NthWeekday, (shape + k + 2 * i) % 7, k, 0, 0, 0});
            }
            for (int step : {1, 2, 3, 4, 5, 6, 7, 14}) {
                // The first day lies between 1 and 5 and the last is at most two days before the
                // month's end, so each range has a day to fill; an empty one would make OK beep
                // and leave the dialog open.
                const int first = 1 + (shape + step) % 5;
                choices.push_back({Rule::EveryNDays, -1, 0, step, first, m.days() - shape % 3});
            }
            for (const Choice& c : choices) {
                SCOPED_TRACE(testing::Message() << year << "-" << month << " u=" << u << " rule "
                                                << static_cast<int>(c.rule) << " row " << c.weekdayRow << " k "
                                                << c.occurrence << " step " << c.step << " " << c.firstDay
                                                << ".." << c.lastDay);
                // Entries pile up from choice to choice, so the comparison needs the texts just
                // before this one.
                const auto before = allTexts();
                EditSpecial& dialog = open();
                choose(dialog, c);
                type(dialog.info, "E");
                click(dialog.ok);
                settle();
                ASSERT_EQ(EditSpecial::existing(), nullptr);
                ASSERT_EQ(cellsGiven(before, "E"), expectedCells(c, m));
            }
        }
    }
    EXPECT_FALSE(monthFile().exists());
}

} // namespace
