#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "controls/no_space_field.h"
#include "controls/number_field.h"
#include "support/fake_services.h"

TEST(NumberField, TypingKeepsDigitsAndBeepsAtTheRest)
{
    NumberField year;
    year.setMaxLength(4);
    QTest::keyClicks(&year, "2a09");
    EXPECT_EQ(year.text(), "209");
    EXPECT_EQ(fake().beeps, 1);

    for (char c : {'-', '.', ' ', '+', 'e'})
        QTest::keyClick(&year, c);
    EXPECT_EQ(year.text(), "209");
    EXPECT_EQ(fake().beeps, 6);
}

TEST(NumberField, EditingAndLeavingKeysPass)
{
    NumberField field;
    field.setText("1234");
    field.setCursorPosition(4);
    const Qt::Key passing[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down,
                               Qt::Key_Return, Qt::Key_Enter, Qt::Key_Shift, Qt::Key_Control};
    for (Qt::Key k : passing)
        QTest::keyClick(&field, k);
    EXPECT_EQ(fake().beeps, 0);
    field.setCursorPosition(4);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "123");
    EXPECT_EQ(fake().beeps, 0);

    field.setCursorPosition(0);
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_F1})
        QTest::keyClick(&field, k);
    EXPECT_EQ(field.text(), "123");
    EXPECT_EQ(field.cursorPosition(), 0);
    EXPECT_EQ(fake().beeps, 6);

    QTest::keyClick(&field, '7', Qt::KeypadModifier);
    EXPECT_EQ(field.text(), "7123");
}

TEST(NumberField, ShortcutsWorkAndOnlyDigitsCanBePasted)
{
    NumberField field;
    field.setText("2009");
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "2009");
    QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "");
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "2009");
    EXPECT_EQ(fake().beeps, 0);

    QApplication::clipboard()->setText("20a5");
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "2009");
    EXPECT_EQ(fake().beeps, 1);
    field.paste(); // the context menu's Paste
    EXPECT_EQ(field.text(), "2009");
    EXPECT_EQ(fake().beeps, 2);

    QApplication::clipboard()->setText("1999");
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "1999");
    EXPECT_EQ(fake().beeps, 2);
}

// However a text comes into the field, it is taken whole or refused whole with a beep: the
// field's length never cuts a pasted "12.5" down to a "12" that passes for a number.
TEST(NumberField, APastedTextIsTakenWholeOrRefusedWholeHoweverItComes)
{
    using Give = void (*)(NumberField&, const QString&);
    const std::pair<const char*, Give> ways[] = {
        {"Ctrl+V",
         [](NumberField& f, const QString& t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
         }},
        {"the context menu's Paste",
         [](NumberField& f, const QString& t) {
             QApplication::clipboard()->setText(t);
             f.paste();
         }},
        // What a line edit does on a middle click where the system keeps a selection (the
        // offscreen platform keeps none): the selected text goes in at the cursor.
        {"the middle button",
         [](NumberField& f, const QString& t) {
             f.deselect();
             f.insert(t);
         }},
        {"a drop",
         [](NumberField& f, const QString& t) {
             QMimeData dropped;
             dropped.setText(t);
             QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&f, &enter);
             QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&f, &drop);
         }},
    };
    const struct {
        int maxLength;
        const char* before;
        const char* given;
        const char* after;
    } cases[] = {
        {2, "", "12.5", ""},       {4, "", "2009.5", ""}, {2, "", "123", ""}, {2, "", "1a", ""},
        {2, "12", "3", "12"},      {2, "", "12", "12"},   {4, "", "2009", "2009"},
    };
    for (const auto& [way, give] : ways) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way) + ": \"" + c.given + "\" into \"" + c.before + "\"");
            NumberField field;
            field.setMaxLength(c.maxLength);
            field.setText(QString::fromLatin1(c.before));
            const int beeps = fake().beeps;
            give(field, QString::fromLatin1(c.given));
            EXPECT_EQ(field.text().toStdString(), c.after);
            EXPECT_EQ(fake().beeps - beeps, std::string(c.after) == c.before ? 1 : 0);
        }
    }
}

// Text from the program is not filtered; it is cut to the field's length, as a line edit cuts
// it, whether the length comes before or after it, but not to a limit on typing alone.
TEST(NumberField, TextFromTheProgramIsNotFilteredButFitsTheField)
{
    using Limit = void (*)(NumberField&);
    const Limit none = [](NumberField&) {};
    const Limit length2 = [](NumberField& f) { f.setMaxLength(2); };
    const Limit length4 = [](NumberField& f) { f.setMaxLength(4); };
    const Limit typing2 = [](NumberField& f) { f.limitTyping(2); };
    const struct {
        Limit before;
        const char* given;
        Limit after;
        const char* shown;
    } cases[] = {
        {none, "20a5", none, "20a5"},   {length4, "20095", none, "2009"}, {length2, "1a5", none, "1a"},
        {none, "12345", length2, "12"}, {typing2, "100", none, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        NumberField field;
        c.before(field);
        field.setText(QString::fromLatin1(c.given));
        c.after(field);
        EXPECT_EQ(field.text().toStdString(), c.shown);
    }
    EXPECT_EQ(fake().beeps, 0);
}

// An undo brings back a text the field held, even one the user could not have given (a stored
// size longer than the field's limit): it is no change to judge, and the field goes on refusing.
TEST(NumberField, AnUndoBringsBackWhatTheFieldHeld)
{
    NumberField size;
    size.limitTyping(2);
    size.setText("100");
    QTest::keyClick(&size, Qt::Key_Backspace);
    EXPECT_EQ(size.text(), "10");
    QTest::keyClick(&size, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(size.text(), "100");
    EXPECT_EQ(fake().beeps, 0);

    size.insert("."); // the middle button
    EXPECT_EQ(size.text(), "100");
    EXPECT_EQ(fake().beeps, 1);
}

TEST(NoSpaceField, RefusesOnlyTheSpace)
{
    NoSpaceField field;
    QTest::keyClicks(&field, "two words");
    EXPECT_EQ(field.text(), "twowords");
    EXPECT_EQ(fake().beeps, 1);

    QTest::keyClicks(&field, ",.;-!");
    QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_Eacute, QString::fromUtf8("\xC3\xA9"), Qt::NoModifier);
    QTest::keyClick(&field, Qt::Key_Tab);
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), QString::fromUtf8("twowords,.;-!\xC3\xA9"));
    EXPECT_EQ(fake().beeps, 1);

    field.setText("Mois de mai");
    EXPECT_EQ(field.text(), "Mois de mai");
}

TEST(NoSpaceField, PastedOrDroppedSpacesAreRefusedToo)
{
    NoSpaceField field(nullptr, QStringLiteral(";"));
    QTest::keyClicks(&field, "Mai;");
    EXPECT_EQ(field.text(), "Mai");
    EXPECT_EQ(fake().beeps, 1);

    QApplication::clipboard()->setText("de mai");
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    field.paste(); // the context menu's Paste
    // A drag over the field, then the drop. The source offers a move, and the refused drop
    // must not report it done, or the source would delete what it sent.
    QMimeData dropped;
    dropped.setText("x;y");
    QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &enter);
    QDragMoveEvent move(QPoint(2, 2), Qt::MoveAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &move);
    QDropEvent drop(QPointF(2, 2), Qt::MoveAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &drop);
    EXPECT_EQ(field.text(), "Mai");
    EXPECT_FALSE(drop.isAccepted() && drop.dropAction() == Qt::MoveAction);
    EXPECT_EQ(fake().beeps, 4);

    QApplication::clipboard()->setText("-juin");
    field.end(false);
    field.paste();
    EXPECT_EQ(field.text(), "Mai-juin");
    EXPECT_EQ(fake().beeps, 4);
}

TEST(NoSpaceField, ANameTheProgramShowsStaysEditable)
{
    NoSpaceField field;
    field.setText("Mois de mai");
    EXPECT_EQ(fake().beeps, 0);
    field.end(false);
    QTest::keyClicks(&field, "s");
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Right);
    QTest::keyClick(&field, Qt::Key_Right);
    QTest::keyClick(&field, Qt::Key_Right);
    QTest::keyClick(&field, Qt::Key_Right);
    QTest::keyClick(&field, Qt::Key_Delete); // drops the first space
    EXPECT_EQ(field.text(), "Moisde mais");
    QApplication::clipboard()->setText(" x");
    field.paste();
    EXPECT_EQ(field.text(), "Moisde mais");
    EXPECT_EQ(fake().beeps, 1);
}
