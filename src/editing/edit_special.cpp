/*
 * Puts one typed entry into several days of the shown month at once. The days come from one of
 * three choices: a weekday throughout, its 1st to 4th occurrence, or every so many days between
 * two day numbers. The boxes behave as one exclusive group although they are plain check boxes:
 * the handler of a newly ticked box unticks the rest, whose own handlers then run nested within
 * it. OK reads the controls into a `special_fill::Choice`, has it turned into grid cells and
 * appends the entry there; until then the month is untouched.
 */
#include "editing/edit_special.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/dialog_controls.h"
#include "controls/number_field.h"
#include "calendar/month_grid.h"
#include "editing/day_entry.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"
#include "framework/text.h"

namespace {
SingleInstance<EditSpecial> gEditSpecial;

QListWidget* weekdayList(QWidget* parent, const QString& name, const QStringList& rows, int x, int y, int w)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(name);
    list->addItems(rows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setGeometry(x, y, w, 80);
    list->setEnabled(false);
    return list;
}

// The selected row, -1 when none is: a single-selection list can still be left without one.
int selectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

// setChecked() emits toggled only when the value really changes. A ticked box therefore runs its
// handler before the loop goes on, while a clear one does nothing, which is what ends the chain of
// handlers unticking one another.
void untick(std::initializer_list<QCheckBox*> boxes)
{
    for (QCheckBox* box : boxes)
        box->setChecked(false);
}
} // namespace

// Returns the dialog without showing it, which is left to showDialog(). `month` is used only to
// make a dialog, so one that is already open keeps the month it was made with.
EditSpecial& EditSpecial::instance(const EditedGrid& month)
{
    return gEditSpecial.get([&month] { return new EditSpecial(month); });
}

EditSpecial* EditSpecial::existing() { return gEditSpecial.existing(); }

void EditSpecial::showDialog(const EditedGrid& month)
{
    EditSpecial& dialog = instance(month);
    dialog.show();
    dialog.activateWindow();
}

// The handlers are connected last, once every control they touch exists and has its starting
// state.
EditSpecial::EditSpecial(const EditedGrid& month) : QDialog(month.window()), month_(month)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Edit Special"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(592, 250);
    useDesignFont(this);

    All = designCheckBox(this, QStringLiteral("All"), QStringLiteral("All"), 13, 23, 38, 20);
    // choice() passes on the row number, not the name, so the order of the rows carries meaning:
    // row 0 is Sunday and row 3 Wednesday, in both lists.
    ListBox1 = weekdayList(this, QStringLiteral("ListBox1"),
                           {QStringLiteral("Sundays"), QStringLiteral("Mondays"), QStringLiteral("Tuesdays"),
                            QStringLiteral("Wednesdays"), QStringLiteral("Thursdays"), QStringLiteral("Fridays"),
                            QStringLiteral("Saturdays")},
                           59, 23, 109);
    ListBox2 = weekdayList(this, QStringLiteral("ListBox2"),
                           {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                            QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                            QStringLiteral("Saturday")},
                           236, 23, 100);
    info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("info"));
    info->setAccessibleName(QStringLiteral("Entry"));
    info->setGeometry(13, 135, 262, 102);
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of going into the entry as a character.
    info->setTabChangesFocus(true);
    info->installEventFilter(this);
    StaticText1 = designLabel(this, QStringLiteral("Edit Your Info Below:"), 13, 107, 135, 20);
    ok = designButton(this, QStringLiteral("ok"), QStringLiteral("OK"), 476, 217, 69, 20);
    ok->setDefault(true);
    cancel = designButton(this, QStringLiteral("cancel"), QStringLiteral("Cancel"), 356, 217, 69, 20);
    // The numbers in the names do not follow the labels: 1st to 4th are CheckBox1, 3, 4 and 5,
    // while CheckBox2 is "Every".
    CheckBox1 = designCheckBox(this, QStringLiteral("CheckBox1"), QStringLiteral("1st"), 181, 23, 42, 20);
    CheckBox3 = designCheckBox(this, QStringLiteral("CheckBox3"), QStringLiteral("2nd"), 181, 43, 42, 20);
    CheckBox4 = designCheckBox(this, QStringLiteral("CheckBox4"), QStringLiteral("3rd"), 181, 62, 42, 20);
    CheckBox5 = designCheckBox(this, QStringLiteral("CheckBox5"), QStringLiteral("4th"), 181, 82, 42, 20);
    Warning = designLabel(this, QStringLiteral("You can only choose one option at a time."), 158, 0, 266, 20);
    QPalette warningPalette = Warning->palette();
    warningPalette.setColor(QPalette::WindowText, QColor(0x18, 0x22, 0xCD));
    Warning->setPalette(warningPalette);
    CheckBox2 = designCheckBox(this, QStringLiteral("CheckBox2"), QStringLiteral("Every"), 344, 23, 54, 20);
    dayStart = designNumberField(this, QStringLiteral("dayStart"), 2, 428, 50, 29, 20);
    StaticText3 = designLabel(this, QStringLiteral("and the"), 463, 51, 50, 19);
    dayend = designNumberField(this, QStringLiteral("dayend"), 2, 516, 49, 29, 20);
    freqchoose = new QComboBox(this);
    freqchoose->setObjectName(QStringLiteral("freqchoose"));
    freqchoose->setAccessibleName(QStringLiteral("Frequency"));
    // choice() hands the text of the chosen row to stepOfFrequency(), so a change of wording here
    // has to agree with that function.
    freqchoose->addItems({QStringLiteral("Day"), QStringLiteral("2 Days"), QStringLiteral("3 Days"),
                          QStringLiteral("4 Days"), QStringLiteral("5 Days"), QStringLiteral("6 Days"),
                          QStringLiteral("7 Days"), QStringLiteral("14 Days")});
    freqchoose->setCurrentIndex(0);
    freqchoose->setGeometry(400, 23, 80, 20);
    freqchoose->setEnabled(false);
    StaticText2 = designLabel(this, QStringLiteral("between the"), 344, 51, 85, 20);
    // Each choice with its chooser, left to right, then the entry and the buttons.
    tabOrder({All, ListBox1, CheckBox1, CheckBox3, CheckBox4, CheckBox5, ListBox2, CheckBox2, freqchoose, dayStart,
              dayend, info, cancel, ok});

    // A box's Action runs at every change of its value, from a click or from code; the
    // handlers are written so that the end state is the same either way.
    connect(All, &QCheckBox::toggled, this, [this] { All_Action(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1_Action(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3_Action(); });
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4_Action(); });
    connect(CheckBox5, &QCheckBox::toggled, this, [this] { CheckBox5_Action(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2_Action(); });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Action(); });
}

EditSpecial::~EditSpecial() = default;

void EditSpecial::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the close is accepted. An accepted one leads to a
    // deferred deletion, so the dialog is forgotten at once and an opening in between makes a new
    // one.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        gEditSpecial.forget(this);
}

bool EditSpecial::eventFilter(QObject* watched, QEvent* event)
{
    // The keypad's Enter is OK; Return stays a line break of the entry.
    if (watched == info && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) {
        ok->click();
        // The key stops here; passed on, it would also put a line break into the entry.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EditSpecial::All_Action()
{
    if (All->isChecked()) {
        ListBox1->setEnabled(true);
        // Every tick starts again at Sunday, so a list just enabled has a selected row for
        // choice() to read.
        ListBox1->setCurrentRow(0);
        ListBox2->setEnabled(false);
        untick({CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5});
        freqchoose->setEnabled(false);
    } else {
        ListBox1->setEnabled(false);
    }
}

// Shared by the four ordinal boxes. With 1st ticked, ticking 3rd enables ListBox2 and then unticks
// CheckBox1; that nested call ends in check(), which finds CheckBox4 ticked and leaves the list
// enabled.
void EditSpecial::ordinalAction(QCheckBox* box)
{
    if (!box->isChecked()) {
        check();
        return;
    }
    ListBox1->setEnabled(false);
    ListBox2->setEnabled(true);
    ListBox2->setCurrentRow(0);
    for (QCheckBox* other : {All, CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
        if (other != box)
            other->setChecked(false);
    }
    freqchoose->setEnabled(false);
}

void EditSpecial::CheckBox1_Action() { ordinalAction(CheckBox1); }
void EditSpecial::CheckBox3_Action() { ordinalAction(CheckBox3); }
void EditSpecial::CheckBox4_Action() { ordinalAction(CheckBox4); }
void EditSpecial::CheckBox5_Action() { ordinalAction(CheckBox5); }

void EditSpecial::CheckBox2_Action()
{
    if (CheckBox2->isChecked()) {
        freqchoose->setEnabled(true);
        ListBox1->setEnabled(false);
        ListBox2->setEnabled(false);
        // Unticking an ordinal box runs check(), which by now finds none ticked, so ListBox2 stays
        // disabled.
        untick({All, CheckBox1, CheckBox3, CheckBox4, CheckBox5});
    } else {
        freqchoose->setEnabled(false);
    }
}

// Runs after an ordinal box was unticked: the weekday list is disabled only if no other ordinal
// took over.
void EditSpecial::check()
{
    for (const QCheckBox* box : {CheckBox1, CheckBox3, CheckBox4, CheckBox5}) {
        if (box->isChecked())
            return;
    }
    ListBox2->setEnabled(false);
}

// At most one box is ticked once the handlers have run, so the order of the tests decides nothing.
// With none ticked, the Choice goes back as it was constructed. A weekday row is -1 if its list
// has no selection.
special_fill::Choice EditSpecial::choice() const
{
    using special_fill::Rule;
    special_fill::Choice c;
    if (All->isChecked()) {
        c.rule = Rule::AllWeekdays;
        c.weekdayRow = selectedRow(*ListBox1);
        return c;
    }
    // Counts along the boxes in label order: with CheckBox4 ticked, two boxes are passed and the
    // occurrence is 3.
    int occurrence = 1;
    for (const QCheckBox* box : {CheckBox1, CheckBox3, CheckBox4, CheckBox5}) {
        if (box->isChecked()) {
            c.rule = Rule::NthWeekday;
            c.occurrence = occurrence;
            c.weekdayRow = selectedRow(*ListBox2);
            return c;
        }
        ++occurrence;
    }
    // The two day fields are never disabled, but what they hold counts only under this choice.
    if (CheckBox2->isChecked()) {
        c.rule = Rule::EveryNDays;
        c.step = special_fill::stepOfFrequency(freqchoose->currentText().toStdString());
        c.firstDay = text::valInt(dayStart->text().toStdString());
        c.lastDay = text::valInt(dayend->text().toStdString());
    }
    return c;
}

void EditSpecial::ok_Action()
{
    // The dialog stays open with its entry, and nothing is written.
    if (month_.movedAway())
        return;
    MonthGrid* window = month_.grid();
    // A blank entry skips the filling and needs no choice: OK then just redraws and closes.
    if (!fieldIsBlank(*info)) {
        std::vector<int> cells;
        if (window && window->calendar().date) {
            // `startdate` is the cell of day 1: if it is 4, day 10 lies in cell 13.
            const special_fill::Month month{window->startdate, window->calendar().date->figureDaysInMonth(),
                                            window->prefs().userStartOfWeek};
            cells = special_fill::cellsToFill(choice(), month);
        }
        // An entry that no day would receive stays in the dialog for another choice.
        if (cells.empty()) {
            services().beep();
            return;
        }
        // `window` cannot be null here, since cells are found only when there is a grid.
        special_fill::appendEntry(*window, cells, entryOfField(*info));
    }
    if (window)
        month_.redraw();
    close();
}

void EditSpecial::cancel_Action() { close(); }
