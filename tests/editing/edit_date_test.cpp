// Edit Date driven with simulated keys and clicks on a shown June 2024 (30 days, day 1 a
// Saturday, week from Sunday: days in cells 7 to 36).

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "app/app.h"
#include "calendar/color_helpers.h"
#include "controls/menu_items.h"
#include "controls/number_field.h"
#include "editing/edit_date.h"
#include "editing_fixture.h"
#include "framework/menu_registry.h"
#include "support/fake_services.h"
#include "support/hang_guard.h"
#include "support/tab_chain.h"
#include "window/cal_window.h"

namespace {

// Adds to the shared fixture a way to open the dialog on a day and direct access to a day's flag
// and text colour in the grid. Days are turned into cells by cellOfDay, so in this June day 14 is
// cell 20.
class EditDateTest : public EditingTest {
protected:
    EditDate& openOn(int d)
    {
        EditDate::showForDay(editedMonth(), d);
        // The reference holds only while the dialog is open; once OK or Cancel has closed it,
        // existing() gives null and a new opening needs a new reference.
        return *EditDate::existing();
    }
    static void chooseRow(QComboBox* menu, int row)
    {
        // Home goes to row 0 from wherever the menu stands, even from no row, so row counts the
        // Down presses: row 2 is Home, Down, Down.
        QTest::keyClick(menu, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
    }
    void flagDay(int d, const std::string& colour)
    {
        const auto cell = static_cast<std::size_t>(cellOfDay(d));
        // A flag is three values in the grid: the mark, the colour text and the colour of the
        // day's label. Setting just one would leave a day that disagrees with itself.
        window->grid().hasFlag[cell] = true;
        window->grid().flagColor[cell] = colour;
        window->grid().StaticText1[cell].TextColor = colorFromColorString(colour);
    }
    bool flagged(int d) const { return window->grid().hasFlag[static_cast<std::size_t>(cellOfDay(d))]; }
    std::string flagColour(int d) const { return window->grid().flagColor[static_cast<std::size_t>(cellOfDay(d))]; }
    QColor textColour(int d) const
    {
        return window->grid().StaticText1[static_cast<std::size_t>(cellOfDay(d))].TextColor;
    }
    std::array<std::string, 43> allTexts() const
    {
        std::array<std::string, 43> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = window->grid().StaticText1[i].Text;
        return texts;
    }
};

TEST_F(EditDateTest, MenuOpeningStartsFromTheDesignEveryTime)
{
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        EditDate::showFromMenu(editedMonth());
        EditDate* dialog = EditDate::existing();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, kHangGuardMs));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), "Edit Date Info");
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(dialog->size(), QSize(370, 312));
        EXPECT_TRUE(dialog->dayfield->hasFocus());
        EXPECT_TRUE(dialog->dayfield->text().isEmpty());
        EXPECT_TRUE(dialog->info->toPlainText().isEmpty());
        EXPECT_FALSE(dialog->flagBox->isChecked());
        ASSERT_EQ(dialog->colorMenu->count(), 4);
        EXPECT_EQ(dialog->colorMenu->itemText(0), "Red");
        EXPECT_EQ(dialog->colorMenu->itemText(3), "Gold");
        EXPECT_EQ(dialog->colorMenu->currentIndex(), -1);

        // Choices made in this opening do not survive it.
        type(dialog->dayfield, "3");
        type(dialog->info, "x");
        click(dialog->flagBox);
        chooseRow(dialog->colorMenu, 2);
        click(dialog->Cancel);
        settle();
        EXPECT_EQ(EditDate::existing(), nullptr);
    }
    // Cancel drops the typed x: day 3 still holds just its number line, and no month file was
    // written.
    EXPECT_EQ(dayText(3), "3\n");
    EXPECT_FALSE(monthFile().exists());
}

TEST_F(EditDateTest, ColourRowsStopAtTheFirstEmptyFlagColour)
{
    // The colour in slot 3 is still set, but the list ends at the empty slot 2 and doesn't skip
    // over it, so two rows are left.
    app().prefs.usersColors[2].clear();
    EditDate& dialog = openOn(1);
    ASSERT_EQ(dialog.colorMenu->count(), 2);
    EXPECT_EQ(dialog.colorMenu->itemText(1), "Green");
}

TEST_F(EditDateTest, LoadingShowsTheDaysEntryWithTheCursorAtItsEnd)
{
    struct Case {
        const char* name;
        // The stored text is the day number, a line break and then the entry, with ampersands
        // doubled. Loading drops the number line and at most one empty line after it, halves the
        // ampersands and shows CR as a line break, so 14, CR, CR, CR, X is shown as an empty line
        // and X.
        std::string cell;
        QString shown;
    };
    const Case cases[] = {
        {"number line only", "14\n", ""},
        {"no line break", "14", ""},
        {"entry from Edit Date", "14\rDentist", "Dentist"},
        {"entry appended to an empty day", "14\n\rSwim", "Swim"},
        {"two lines, LF inside", "14\rA\nB", "A\nB"},
        {"empty first line goes", "14\r\rX", "X"},
        {"of two empty first lines one goes", "14\r\r\rX", "\nX"},
        {"doubled ampersand", "14\rTom && Jerry", "Tom & Jerry"},
        {"four ampersands", "14\r&&&&", "&&"},
        {"UTF-8", "14\r\xC3\xA9t\xC3\xA9", QString::fromUtf8("\xC3\xA9t\xC3\xA9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dayText(14) = c.cell;
        EditDate& dialog = openOn(14);
        EXPECT_EQ(dialog.dayfield->text(), "14");
        EXPECT_EQ(dialog.info->toPlainText(), c.shown);
        // characterCount includes the closing paragraph mark, so an empty entry counts 1 and its
        // end is position 0.
        EXPECT_EQ(dialog.info->textCursor().position(), dialog.info->document()->characterCount() - 1);
        click(dialog.Cancel);
        settle();
        EXPECT_EQ(dayText(14), c.cell);
    }
}

TEST_F(EditDateTest, ADayNumberPast31LoadsNothing)
{
    dayText(14) = "14\rDentist";
    EditDate& dialog = openOn(14);
    // setText reaches the dialog as a text change, as typing does. 45 can't be a day of a month,
    // so the entry loaded for day 14 stays.
    dialog.dayfield->setText(QStringLiteral("45"));
    EXPECT_EQ(dialog.info->toPlainText(), "Dentist");
}

TEST_F(EditDateTest, DayFieldTakesTwoDigitsAndBeepsAtOtherKeys)
{
    EditDate::showFromMenu(editedMonth());
    EditDate& dialog = *EditDate::existing();
    // 1 is taken, a is refused with a beep, 2 is taken and 3 finds the field full, which makes no
    // sound: hence 12 and one beep.
    type(dialog.dayfield, "1a23");
    EXPECT_EQ(dialog.dayfield->text(), "12");
    EXPECT_EQ(fake().beeps, 1);
}

// Text selected in the entry and dragged onto the day field. The entry proposes a move and
// deletes its selection when the drop reports the move done, as a text edit does (the offscreen
// platform has no drag to carry this out, so the test does it); a refused drop reports none.
TEST_F(EditDateTest, ADropTheDayFieldRefusesLeavesTheEntryWhole)
{
    // One text has a character that is no digit, the other has three digits; neither fits a field
    // of at most two digits.
    for (const char* dragged : {"12.5", "125"}) {
        SCOPED_TRACE(dragged);
        const std::string entry = std::string("Lunch ") + dragged;
        dayText(14) = "14\r" + entry;
        EditDate& dialog = openOn(14);
        QTextCursor selection = dialog.info->textCursor();
        // Lunch and its blank are six characters, so the selection from position 6 to the end is
        // exactly the dragged text.
        selection.setPosition(6);
        selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        dialog.info->setTextCursor(selection);
        QMimeData data;
        data.setText(selection.selectedText());

        const int beeps = fake().beeps;
        const QPoint over = dialog.dayfield->rect().center();
        QDragEnterEvent enter(over, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.dayfield, &enter);
        QDragMoveEvent move(over, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.dayfield, &move);
        QDropEvent drop(QPointF(over), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.dayfield, &drop);
        // Both tests are needed: a drop can be accepted as a copy, and then the source keeps its
        // text.
        const bool moved = drop.isAccepted() && drop.dropAction() == Qt::MoveAction;
        if (moved)
            selection.removeSelectedText();

        EXPECT_FALSE(moved);
        EXPECT_EQ(fake().beeps, beeps + 1);
        EXPECT_EQ(dialog.dayfield->text(), "14");
        EXPECT_EQ(dialog.info->toPlainText().toStdString(), entry);
        click(dialog.ok);
        settle();
        EXPECT_EQ(dayText(14), "14\r" + entry);
    }
}

TEST_F(EditDateTest, LoadingSetsFlagBoxAndColourFromTheDay)
{
    flagDay(1, "255-0-0");
    flagDay(3, "0-128-0");
    flagDay(5, "1-2-3");
    flagDay(6, "4-5-6");
    EditDate::showFromMenu(editedMonth());
    EditDate& dialog = *EditDate::existing();
    QComboBox* menu = dialog.colorMenu;

    // The day is loaded after each key, so 1 shows day 1 at once and the following 2 makes the
    // field read 12.
    type(dialog.dayfield, "1");
    EXPECT_TRUE(dialog.flagBox->isChecked());
    EXPECT_EQ(menu->currentIndex(), 0);
    type(dialog.dayfield, "2"); // day 12: not flagged
    EXPECT_FALSE(dialog.flagBox->isChecked());
    EXPECT_EQ(menu->currentIndex(), -1);

    dialog.dayfield->setText("5"); // a colour that is none of the four
    EXPECT_TRUE(dialog.flagBox->isChecked());
    // A flag colour outside the menu gets a fifth row, Other, at index 4. Day 6 with another such
    // colour reuses that row, and day 3, whose colour is in the menu, takes it away again.
    ASSERT_EQ(menu->count(), 5);
    EXPECT_EQ(menu->currentIndex(), 4);
    EXPECT_EQ(menu->currentText(), "Other");
    dialog.dayfield->setText("6");
    EXPECT_EQ(menu->count(), 5);
    EXPECT_EQ(menu->currentIndex(), 4);

    dialog.dayfield->setText("3");
    EXPECT_EQ(menu->count(), 4);
    EXPECT_EQ(menu->currentIndex(), 1);

    click(dialog.ok); // day 3 keeps its green flag
    EXPECT_TRUE(flagged(3));
    EXPECT_EQ(flagColour(3), "0-128-0");
}

TEST_F(EditDateTest, OfTwoFlagColoursWithOneColourTheLaterRowIsChosen)
{
    // Green in row 1 has the same colour value, so a stored 0-128-0 fits rows 1 and 3.
    app().prefs.usersColors[3] = userColour("Lime", "0-128-0");
    flagDay(3, "0-128-0");
    EXPECT_EQ(openOn(3).colorMenu->currentIndex(), 3);
}

TEST_F(EditDateTest, OkWritesTheEntryDoublingAmpersandsAndSaves)
{
    EditDate& dialog = openOn(14);
    click(dialog.info);
    type(dialog.info, "Lunch & tea");
    QTest::keyClick(dialog.info, Qt::Key_Return);
    type(dialog.info, "at 1 &&");
    click(dialog.ok);
    settle();

    EXPECT_EQ(EditDate::existing(), nullptr);
    // Each typed ampersand is stored twice, so the two typed at the end become four, and the
    // Return is stored as CR.
    EXPECT_EQ(dayText(14), "14\rLunch && tea\rat 1 &&&&");
    EXPECT_FALSE(flagged(14));
    EXPECT_EQ(textColour(14), QColor(10, 20, 30));
    // The month file is written through autosave.
    const std::string saved = monthFile().readAll().value_or("");
    EXPECT_NE(saved.find("14\rLunch && tea\rat 1 &&&&"), std::string::npos);

    EXPECT_EQ(openOn(14).info->toPlainText(), "Lunch & tea\nat 1 &&");
}

TEST_F(EditDateTest, TabGoesFromTheDayToTheEntryAndLeavesTheButtonsLast)
{
    // Typed as a person would: the day, Tab, a sentence with blanks in it.
    EditDate::showFromMenu(editedMonth());
    EditDate* dialog = EditDate::existing();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, kHangGuardMs));
    type(dialog->dayfield, "14");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Focus must be in the entry by now: on a button, the blanks in this sentence would press it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lunch with Ann"));
    settle();
    ASSERT_EQ(EditDate::existing(), dialog);
    EXPECT_EQ(dialog->info->toPlainText(), "Lunch with Ann");
    EXPECT_EQ(dayText(14), "14\n");

    EXPECT_EQ(tabChain(dialog->dayfield), (std::vector<std::string>{"dayfield", "info", "flagBox", "colorMenu",
                                                                     "clearDate", "deflagButton", "Cancel", "ok"}));
}

TEST_F(EditDateTest, AnEntryConfirmedUneditedKeepsItsBytes)
{
    // Qt's toPlainText gives a no-break space back as a blank and a line separator as a line feed,
    // so writing its result would alter both.
    const std::string nbsp = "\xC2\xA0";
    const std::string lineSeparator = "\xE2\x80\xA8";
    // Several of these would change if the shown text were simply written back: LF would become
    // CR, for instance, and three ampersands can't come from doubling, which gives an even number.
    const std::string cells[] = {
        "5\rA" + nbsp + "B" + lineSeparator + "C",
        "5\nLF\nand CR LF\r\nbreaks",
        "5\n\nan empty first line",
        "5\r&&& odd ampersands",
        "5\rtrailing blanks  \r",
    };
    for (const std::string& cell : cells) {
        SCOPED_TRACE(cell);
        dayText(5) = cell;
        EditDate& dialog = openOn(5);
        click(dialog.ok);
        settle();
        EXPECT_EQ(dayText(5), cell);
    }

    // Edited, the entry keeps every character as typed; only its paragraph breaks become CR.
    dayText(5) = "5\rA" + nbsp + "B" + lineSeparator + "C\nD";
    EditDate& dialog = openOn(5);
    click(dialog.info);
    type(dialog.info, "E");
    dialog.info->insertPlainText(QString(QChar::Nbsp));
    click(dialog.ok);
    settle();
    // The LF before D became a paragraph break on loading, so it returns as CR, while the no-break
    // spaces and the line separator are kept.
    EXPECT_EQ(dayText(5), "5\rA" + nbsp + "B" + lineSeparator + "C\rDE" + nbsp);
}

TEST_F(EditDateTest, KeypadEnterIsOkAndReturnIsALineBreak)
{
    EditDate& dialog = openOn(9);
    type(dialog.info, "Gym");
    QTest::keyClick(dialog.info, Qt::Key_Return);
    type(dialog.info, "6pm");
    EXPECT_NE(EditDate::existing(), nullptr);
    QTest::keyClick(dialog.info, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(EditDate::existing(), nullptr);
    EXPECT_EQ(dayText(9), "9\rGym\r6pm");
}

TEST_F(EditDateTest, EntriesNeverCarryChr1OrNul)
{
    EditDate& dialog = openOn(14);
    // insertPlainText puts in characters that ordinary typing would not give, as a paste can. Both
    // control characters vanish and the letters close up.
    dialog.info->insertPlainText(QStringLiteral("A") + QChar(1) + QStringLiteral("B") + QChar(0) + QStringLiteral("C"));
    click(dialog.ok);
    // Read without settle(): the day's text is written during the click itself.
    EXPECT_EQ(dayText(14), "14\rABC");
}

TEST_F(EditDateTest, OkFlagsByTheChosenRow)
{
    struct Case {
        const char* name;
        std::string flaggedBefore; // "" = unflagged
        std::array<std::string, 4> colours;
        // A click toggles the box, so for a day flagged before it removes the tick and for an
        // unflagged day it sets it.
        bool tick; // click the flag box after loading
        int row;   // -1: leave the colour menu alone
        bool flaggedAfter;
        std::string colourAfter;
    };
    const auto four = fourFlagColours();
    auto sameNames = four;
    // Rows 0 and 1 are both called Red but differ in colour, so finding the colour by name would
    // give the same row for either.
    sameNames[1] = userColour("Red", "0-128-0");
    auto namedOther = four;
    // Row 2 is an ordinary colour here that shares its name with the extra row for unknown
    // colours, so the name can't tell the two apart.
    namedOther[2] = userColour("Other", "0-0-255");
    const Case cases[] = {
        {"tick and a row flag the day", "", four, true, 1, true, "0-128-0"},
        {"another row replaces the colour", "255-0-0", four, false, 3, true, "255-215-0"},
        {"tick without a row deflags", "", four, true, -1, false, ""},
        {"untick deflags", "255-0-0", four, true, -1, false, ""},
        {"loaded flag stays with its row", "0-0-255", four, false, -1, true, "0-0-255"},
        {"Other row keeps an unknown colour", "1-2-3", four, false, -1, true, "1-2-3"},
        {"first of two names flags its own colour", "", sameNames, true, 0, true, "255-0-0"},
        {"second of two names flags its own colour", "", sameNames, true, 1, true, "0-128-0"},
        {"a flag colour named Other flags", "", namedOther, true, 2, true, "0-0-255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::copy(c.colours.begin(), c.colours.end(), app().prefs.usersColors.begin());
        // Day 20 may still carry the flag of the case before; it is cleared so that an empty
        // flaggedBefore means unflagged.
        window->grid().deflag(20);
        if (!c.flaggedBefore.empty())
            flagDay(20, c.flaggedBefore);
        EditDate& dialog = openOn(20);
        if (c.tick)
            click(dialog.flagBox);
        if (c.row >= 0)
            chooseRow(dialog.colorMenu, c.row);
        click(dialog.ok);
        settle();
        ASSERT_EQ(EditDate::existing(), nullptr);
        EXPECT_EQ(flagged(20), c.flaggedAfter);
        EXPECT_EQ(flagColour(20), c.colourAfter);
        // A deflagged day goes back to the text colour 10, 20, 30, the one an unflagged day shows
        // in the OK test above.
        EXPECT_EQ(textColour(20), c.flaggedAfter ? colorFromColorString(c.colourAfter) : QColor(10, 20, 30));
    }
}

TEST_F(EditDateTest, DeflagIsOnlyAChoiceUntilOk)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        flagDay(4, "255-0-0");
        EditDate& dialog = openOn(4);
        click(dialog.deflagButton);
        EXPECT_FALSE(dialog.flagBox->isChecked());
        EXPECT_EQ(dialog.colorMenu->currentIndex(), -1);
        EXPECT_TRUE(flagged(4));
        click(confirm ? dialog.ok : dialog.Cancel);
        settle();
        EXPECT_EQ(flagged(4), !confirm);
    }
}

TEST_F(EditDateTest, OkWithADayOutsideTheMonthBeepsAndKeepsTheEntry)
{
    // If 31 were taken as the last day, Last would be loaded into the entry and it would no longer
    // read Party alone.
    dayText(30) = "30\rLast";
    for (const char* day : {"", "0", "31"}) {
        SCOPED_TRACE(day);
        const auto before = allTexts();
        const int beeps = fake().beeps;
        EditDate::showFromMenu(editedMonth());
        EditDate& dialog = *EditDate::existing();
        type(dialog.dayfield, day);
        type(dialog.info, "Party");
        click(dialog.ok);
        settle();
        ASSERT_EQ(EditDate::existing(), &dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.info->toPlainText(), "Party");
        EXPECT_EQ(fake().beeps, beeps + 1);
        EXPECT_EQ(allTexts(), before);
        click(dialog.Cancel);
        settle();
    }
    EXPECT_FALSE(monthFile().exists());
}

TEST_F(EditDateTest, MenuUpdateEnablesCutCopyAndPasteWithText)
{
    EditDate& dialog = openOn(1);
    fake().clipboard.clear();
    dialog.Event_EnableMenuItems();
    // Day 1 has no entry and so no selection, yet Cut and Copy are on; Paste follows the
    // clipboard, and is brought up to date by the next call.
    EXPECT_TRUE(menus::item(cmd::EditCut)->isEnabled());
    EXPECT_TRUE(menus::item(cmd::EditCopy)->isEnabled());
    EXPECT_FALSE(menus::item(cmd::EditPaste)->isEnabled());
    fake().clipboard = "note";
    dialog.Event_EnableMenuItems();
    EXPECT_TRUE(menus::item(cmd::EditPaste)->isEnabled());
}

} // namespace
