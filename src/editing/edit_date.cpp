#include "editing/edit_date.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "calendar/color_helpers.h"
#include "calendar/month_grid.h"
#include "controls/dialog_controls.h"
#include "controls/menu_bar.h"
#include "controls/menu_items.h"
#include "controls/number_field.h"
#include "editing/day_entry.h"
#include "editing/question.h"
#include "framework/menu_registry.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"
#include "framework/text.h"

namespace {
SingleInstance<EditDate> gEditDate;

std::string colourName(const std::string& userColor) { return userColor.substr(0, userColor.find(text::kChr1)); }

std::string colourString(const std::string& userColor)
{
    const auto sep = userColor.find(text::kChr1);
    return sep == std::string::npos ? std::string() : userColor.substr(sep + 1);
}

// ColorStrings compared by the colour they name, so "0255-0-0" matches "255-0-0".
bool sameColour(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return a == b;
    return colorStringOf(colorFromColorString(a)) == colorStringOf(colorFromColorString(b));
}

int cellOf(const MonthGrid& grid, int d)
{
    const int cell = grid.startdate + d - 1;
    return cell >= 1 && cell <= 42 ? cell : 0;
}

const QString kOtherRow = QStringLiteral("Other");
} // namespace

EditDate& EditDate::instance(const EditedGrid& month)
{
    return gEditDate.get([&month] {
        auto* dialog = new EditDate(month);
        dialog->show();
        return dialog;
    });
}

EditDate* EditDate::existing() { return gEditDate.existing(); }

void EditDate::showFromMenu(const EditedGrid& month)
{
    EditDate& dialog = instance(month);
    dialog.show();
    dialog.activateWindow();
    dialog.dayfield->setFocus();
}

void EditDate::showForDay(const EditedGrid& month, int d)
{
    EditDate& dialog = instance(month);
    dialog.show();
    dialog.activateWindow();
    dialog.dayfield->setText(QString::number(d));
    // Typing goes into the loaded day's entry. The day field leads the Tab order, so a dialog left
    // to itself gives it the keys when it is activated, and digits meant for the entry would name
    // another day. A window not yet active hands the keys to the entry once it is.
    dialog.info->setFocus(Qt::OtherFocusReason);
}

EditDate::EditDate(const EditedGrid& month) : QDialog(month.window()), month_(month)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Edit Date Info"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(370, 312);
    useDesignFont(this);
    // While the dialog is in front, the menu update and the editing commands are its own.
    Menu::instance();
    menus::setWindowUpdate(this, [this] { Event_EnableMenuItems(); });

    info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("info"));
    info->setAccessibleName(QStringLiteral("Entry"));
    info->setGeometry(13, 55, 344, 175);
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    info->setTabChangesFocus(true);
    info->installEventFilter(this);
    StaticText1 = designLabel(this, QStringLiteral("Date To Edit:"), 13, 13, 81, 20);
    dayfield = new NumberField(this);
    dayfield->setObjectName(QStringLiteral("dayfield"));
    dayfield->setAccessibleName(QStringLiteral("Date To Edit"));
    dayfield->setGeometry(100, 13, 33, 21);
    dayfield->setMaxLength(2);
    dayfield->installEventFilter(this);
    ok = designButton(this, QStringLiteral("ok"), QStringLiteral("OK"), 288, 279, 69, 20);
    ok->setDefault(true);
    Cancel = designButton(this, QStringLiteral("Cancel"), QStringLiteral("Cancel"), 207, 279, 69, 20);
    StaticText2 = designLabel(this, QStringLiteral("Enter Your Info for this date below:"), 13, 34, 344, 20);
    flagBox = designCheckBox(this, QStringLiteral("flagBox"), QStringLiteral("Flag Date:"), 13, 247, 80, 20);
    colorMenu = new QComboBox(this);
    colorMenu->setObjectName(QStringLiteral("colorMenu"));
    colorMenu->setAccessibleName(QStringLiteral("Flag Color"));
    colorMenu->setGeometry(100, 248, 176, 20);
    deflagButton = designButton(this, QStringLiteral("deflagButton"), QStringLiteral("Deflag"), 111, 279, 80, 20);
    clearDate = designButton(this, QStringLiteral("clearDate"), QStringLiteral("Clear Date"), 13, 279, 86, 20);
    tabOrder({dayfield, info, flagBox, colorMenu, clearDate, deflagButton, Cancel, ok});

    connect(dayfield, &QLineEdit::textChanged, this, [this] { dayfield_TextChange(); });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Action(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Action(); });
    connect(deflagButton, &QPushButton::clicked, this, [this] { deflagButton_Action(); });
    connect(clearDate, &QPushButton::clicked, this, [this] { clearDate_Action(); });

    setColorMenuItems();
}

EditDate::~EditDate() = default;

void EditDate::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // The window is on its way out: the next opening makes a new one from the design.
    if (event->isAccepted())
        gEditDate.forget(this);
}

bool EditDate::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_EnableMenuItems();
    return QDialog::event(event);
}

bool EditDate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == info && event->type() == QEvent::KeyPress) {
        // The keypad's Enter is OK; Return stays a line break of the entry.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) {
            ok->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == info)
            info->moveCursor(QTextCursor::End);
        else if (watched == dayfield)
            dayfield->setSelection(dayfield->cursorPosition(), static_cast<int>(dayfield->text().size()));
    }
    return QDialog::eventFilter(watched, event);
}

bool EditDate::isDayOfShownMonth(int d) const
{
    const MonthGrid* grid = month_.grid();
    const CalendarClass* date = grid ? grid->calendar().date.get() : nullptr;
    return date && d > 0 && d <= date->figureDaysInMonth();
}

void EditDate::setColorMenuItems()
{
    const MonthGrid* grid = month_.grid();
    colorMenu->clear();
    colourRows_ = 0;
    for (std::size_t i = 0; grid && i < 4 && !grid->prefs().usersColors[i].empty(); ++i) {
        colorMenu->addItem(QString::fromStdString(colourName(grid->prefs().usersColors[i])));
        ++colourRows_;
    }
    colorMenu->setCurrentIndex(-1);
}

int EditDate::dayNumber() const { return text::valInt(dayfield->text().toStdString()); }

void EditDate::dayfield_TextChange()
{
    const int d = dayNumber();
    const MonthGrid* window = month_.grid();
    if (window && d > 0 && d <= 31) {
        std::string entry = window->getDateText(d);
        if (!entry.empty() && entry.front() == text::kCR)
            entry.erase(0, 1);
        info->setPlainText(fieldTextOfEntry(text::replaceAll(entry, "&&", "&")));
        loadedDay_ = d;
        loadedText_ = info->document()->toRawText();
        loadFlag(*window, d);
    }
    info->moveCursor(QTextCursor::End);
}

void EditDate::loadFlag(const MonthGrid& grid, int d)
{
    const bool flagged = grid.flagCheck(d);
    flagBox->setChecked(flagged);
    int row = -1;
    if (flagged) {
        const int cell = cellOf(grid, d);
        const std::string colour = cell ? grid.flagColor[static_cast<std::size_t>(cell)] : std::string();
        for (int i = 0; i < colourRows_; ++i) {
            if (sameColour(colour, colourString(grid.prefs().usersColors[static_cast<std::size_t>(i)])))
                row = i; // the last of equal colours wins
        }
    }
    const bool otherShown = colorMenu->count() > colourRows_;
    if (flagged && row < 0) {
        if (!otherShown)
            colorMenu->addItem(kOtherRow);
        row = colourRows_;
    } else if (otherShown) {
        colorMenu->removeItem(colourRows_);
    }
    colorMenu->setCurrentIndex(row);
}

void EditDate::ok_Action()
{
    if (month_.movedAway())
        return;
    const int d = dayNumber();
    if (!isDayOfShownMonth(d)) {
        services().beep();
        return;
    }
    if (MonthGrid* window = month_.grid()) {
        okAction(*info, d);
        applyFlagChoice(*window, d);
        // A save that failed has told the user why; the edit stays in the cells.
        (void)window->autosave();
        month_.redraw();
    }
    close();
}

void EditDate::okAction(const QPlainTextEdit& field, int day)
{
    MonthGrid* window = month_.grid();
    if (!window || !isDayOfShownMonth(dayNumber()) || !isDayOfShownMonth(day))
        return;
    const int cell = cellOf(*window, day);
    if (!cell)
        return;
    // An entry confirmed as it was loaded keeps its bytes: its LF or CR LF breaks, its doubled
    // ampersands and every character the field would not give back as it was read.
    if (&field == info && day == loadedDay_ && field.document()->toRawText() == loadedText_)
        return;
    window->StaticText1[static_cast<std::size_t>(cell)].Text =
        std::to_string(day) + text::kCR + text::replaceAll(entryOfField(field), "&", "&&");
}

// The colour is the one of the chosen row, so two flag colours of one name, or one named
// "Other", each flag with their own colour.
void EditDate::applyFlagChoice(MonthGrid& grid, int d)
{
    const int row = colorMenu->currentIndex();
    if (!flagBox->isChecked() || row < 0) {
        grid.deflag(d);
    } else if (row < colourRows_) {
        grid.flag(d, colourString(grid.prefs().usersColors[static_cast<std::size_t>(row)]));
    }
    // The "Other" row keeps the day's flag and colour as they are.
}

void EditDate::Cancel_Action() { close(); }

void EditDate::deflagButton_Action()
{
    flagBox->setChecked(false);
    colorMenu->setCurrentIndex(-1);
}

void EditDate::clearDate_Action()
{
    if (!isDayOfShownMonth(dayNumber())) {
        services().beep();
        return;
    }
    Question& question = Question::instance();
    question.Statement->setText(QStringLiteral("Pressing Clear will delete everything from this date including "
                                               "flags.  Are you sure you want to Clear the date?"));
    question.pos->setText(QStringLiteral("Clear"));
    question.neg->setText(QStringLiteral("Cancel"));
    question.show();
}

void EditDate::Event_EnableMenuItems()
{
    menus::setEnabled(cmd::EditCut, true);
    menus::setEnabled(cmd::EditCopy, true);
    menus::setEnabled(cmd::EditPaste, !services().clipboardText().empty());
}
