/*
 * Edits a dictionary of HTML export profiles in one window. Event_Open makes a row for each
 * profile, tagged with its key; selecting a row runs profileList_Change, which writes the controls
 * back to the profile at lastRow and then fills them from the new one. Presses on the add and
 * remove canvas set ButtonPressed first, so the selection changes they cause skip this write-back.
 * A close goes through closeEvent, which commits an open name, stores the controls and calls the
 * save function. Sorting moves rows, so profiles are looked up by key and a row index is
 * short-lived.
 */
#include "settings/html_profile_editor.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include "controls/number_field.h"
#include "controls/pictures.h"
#include "controls/dialog_controls.h"
#include "framework/picture.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"
#include "framework/text.h"
#include "settings/html_help.h"

namespace {

SingleInstance<HTMLcustom> gEditor;

constexpr int kKeyRole = Qt::UserRole;

// A canvas drawn by its owner's paint function whose presses and releases go to the owner.
class PictureCanvas : public QWidget {
public:
    PictureCanvas(QWidget* parent, const QString& name, std::function<void(QPainter&)> paint,
                  std::function<void(int, int)> press, std::function<void()> release)
        : QWidget(parent), paint_(std::move(paint)), press_(std::move(press)), release_(std::move(release))
    {
        setObjectName(name);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paint_(p);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        press_(qRound(e->position().x()), qRound(e->position().y()));
        // An accepted press stays here instead of going on to the window, and Qt sends the
        // matching release to this canvas even when the pointer has left it, so the owner's
        // pressed state gets cleared.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent*) override { release_(); }

private:
    std::function<void(QPainter&)> paint_;
    std::function<void(int, int)> press_;
    std::function<void()> release_;
};

void drawPicture(QPainter& p, int x, int y, const Picture* picture)
{
    if (picture)
        p.drawImage(x, y, picture->composed());
}

int widthOf(const Picture* picture) { return picture ? picture->width() : 0; }

} // namespace

// --- ColorBox ---

void ColorBox::setFillColor(const QColor& colour)
{
    fill_ = colour;
    update();
}

// The opacity covers fill and border, so a disabled box fades as a whole. An outline drawn with a
// thin pen reaches one pixel past its rectangle on the right and bottom, hence the -1: a 63 by 20
// box draws a 62 by 19 rectangle, which covers columns 0 to 62 and rows 0 to 19.
void ColorBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.4);
    p.fillRect(rect(), fill_);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorBox::mousePressEvent(QMouseEvent* event)
{
    // The design leaves the press unhandled, so it goes on to the window.
    event->ignore();
    // A cancelled pick leaves the colour as it was. A chosen one changes only this box; the
    // profile receives it when changeProfileAttributes next reads fillColor.
    if (const auto chosen = services().pickColor(fill_, "Select a Color"))
        setFillColor(*chosen);
}

// --- HTMLcustom ---

HTMLcustom& HTMLcustom::show(HTMLOptionsDictionary& profiles, SaveProfiles save)
{
    return gEditor.show([&profiles, &save] { return new HTMLcustom(profiles, std::move(save)); });
}

HTMLcustom* HTMLcustom::existing() { return gEditor.existing(); }

// The dictionary is held by reference and must outlive the window. Event_Open comes last because
// selecting the first row already runs the connected handler, which writes into the controls of
// both tabs.
HTMLcustom::HTMLcustom(HTMLOptionsDictionary& profiles, SaveProfiles save)
    : QWidget(nullptr, Qt::Window), profiles_(profiles), save_(std::move(save))
{
    random = [] { return QRandomGenerator::global()->generateDouble(); };
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HTMLcustom"));
    setWindowTitle(QStringLiteral("Global HTML Export Options"));
    useDesignFont(this);
    setFixedSize(600, 355);

    StaticText5 = designLabel(this, QStringLiteral("HTML Profiles:"), 20, 25, 145, 20);
    QFont underlined = StaticText5->font();
    underlined.setUnderline(true);
    StaticText5->setFont(underlined);

    profileList = new QListWidget(this);
    profileList->setObjectName(QStringLiteral("profileList"));
    profileList->setAccessibleName(QStringLiteral("HTML Profiles"));
    profileList->setGeometry(20, 49, 145, 258);
    profileList->setSelectionMode(QAbstractItemView::SingleSelection);
    profileList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    profileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    profileList->setDragDropMode(QAbstractItemView::NoDragDrop);
    profileList->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::DoubleClicked);
    profileList->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(profileList, &QListWidget::itemSelectionChanged, this, [this] { profileList_Change(); });
    connect(profileList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { profileList_CellAction(profileList->row(item)); });

    const Picture* add = pictures::addButton();
    addRemoveButtons = new PictureCanvas(
        this, QStringLiteral("addRemoveButtons"),
        [this](QPainter& p) {
            const int addWidth = widthOf(pictures::addButton());
            drawPicture(p, 0, -1, ButtonPressed == "add" ? pictures::addPressed() : pictures::addButton());
            drawPicture(p, addWidth, -1,
                        ButtonPressed == "remove" ? pictures::removePressed() : pictures::removeButton());
        },
        [this](int x, int y) { addRemoveButtons_MouseDown(x, y); }, [this] { addRemoveButtons_MouseUp(); });
    addRemoveButtons->setAccessibleName(QStringLiteral("Add or remove a profile"));
    // Drawn one pixel up in a canvas two pixels shorter, the add picture loses its top and bottom
    // rows: one 22 high shows its rows 1 to 20 in a canvas 20 high.
    addRemoveButtons->setGeometry(20, 317, widthOf(add) + widthOf(pictures::removeButton()),
                                  add ? add->height() - 2 : 0);

    auto* help = new PictureCanvas(
        this, QStringLiteral("HelpButtonCanvas"),
        [this](QPainter& p) {
            drawPicture(p, 0, 0,
                        helpPressed_ ? pictures::HelpButtonPressed() : pictures::HelpButton());
        },
        [this](int, int) { HelpButtonCanvas_MouseDown(); }, [this] { HelpButtonCanvas_MouseUp(); });
    HelpButtonCanvas = help;
    HelpButtonCanvas->setGeometry(557, 14, 23, 21);
    HelpButtonCanvas->setToolTip(QStringLiteral("Get more information about the options below."));
    HelpButtonCanvas->setAccessibleName(QStringLiteral("Help"));

    OKButton = designButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"), 510, 321, 69, 20);
    CancelButton = designButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"), 416, 321, 69, 20);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });

    // The tab panel draws the tabs and their frame; each tab's controls are the window's own,
    // at their window positions, shown while their tab is.
    HtmlPanel = new QTabWidget(this);
    HtmlPanel->setObjectName(QStringLiteral("HtmlPanel"));
    HtmlPanel->setGeometry(177, 30, 402, 279);
    HtmlPanel->addTab(new QWidget, QStringLiteral("Web Page Attributes"));
    HtmlPanel->addTab(new QWidget, QStringLiteral("Calendar Attributes"));
    // The tab controls must be made after HtmlPanel: siblings made later lie on top, and the panel
    // would otherwise cover them.
    buildWebPageTab();
    buildCalendarTab();
    const auto showTab = [this](int index) {
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QVariant tab = w->property("tab");
            if (tab.isValid())
                w->setVisible(tab.toInt() == index);
        }
    };
    connect(HtmlPanel, &QTabWidget::currentChanged, this, showTab);
    // The first addTab made tab 0 current before showTab was connected, so the first round is run
    // by hand to hide the controls of tab 1.
    showTab(0);

    Event_Open();
}

HTMLcustom::~HTMLcustom()
{
    // The list outlives this part of the window, and a name still open for editing is
    // committed as it goes.
    profileList->disconnect(this);
}

// Marks a control for showTab, places it and hands the same pointer back. Without a label the
// object name also serves as the accessible name; without a name, as for the separator, neither is
// set.
template <typename Control>
Control* HTMLcustom::onTab(int tab, Control* control, const char* name, const char* label, QRect at)
{
    control->setProperty("tab", tab);
    control->setGeometry(at);
    if (name) {
        control->setObjectName(QString::fromUtf8(name));
        control->setAccessibleName(QString::fromUtf8(label ? label : name));
    }
    return control;
}

void HTMLcustom::tabLabel(int tab, const char* caption, QRect at)
{
    QLabel* l = designLabel(this, QString::fromUtf8(caption), at.x(), at.y(), at.width(), at.height());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setProperty("tab", tab);
}

ColorBox* HTMLcustom::colourBox(int tab, const char* label, QRect labelAt, const char* name, QRect at)
{
    if (label)
        tabLabel(tab, label, labelAt);
    return onTab(tab, new ColorBox(this), name, label, at);
}

void HTMLcustom::buildWebPageTab()
{
    tabLabel(0, "Page Title:", {200, 122, 70, 20});
    pageTitleField = onTab(0, new QLineEdit(this), "pageTitleField", "Page Title:", {277, 121, 274, 21});
    pageTitleField->installEventFilter(this);

    tabLabel(0, "Head Tag:", {200, 166, 70, 20});
    headField = onTab(0, new HeadField(this), "headField", "Head Tag:", {277, 165, 274, 63});
    headField->setTabChangesFocus(true);
    headField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    pageColorPicker = colourBox(0, "Page Color:", {200, 252, 70, 20}, "pageColorPicker", {277, 251, 100, 21});
}

void HTMLcustom::buildCalendarTab()
{
    titleColorSel = colourBox(1, "Title Color:", {205, 77, 70, 20}, "titleColorSel", {287, 75, 63, 20});
    lineColorSel = colourBox(1, "Line Color:", {205, 109, 70, 20}, "lineColorSel", {287, 109, 63, 20});

    tabLabel(1, "Line Width:", {205, 142, 70, 20});
    lineWidthField = onTab(1, new NumberField(this), "lineWidthField", "Line Width:", {287, 143, 63, 21});
    lineWidthField->setMaxLength(2);
    lineWidthField->installEventFilter(this);

    bgrdColorSel = colourBox(1, "Background Color:", {355, 75, 120, 22}, "bgrdColorSel", {486, 75, 63, 20});
    fontColorSel = colourBox(1, "Font Color:", {375, 109, 100, 20}, "fontColorSel", {486, 109, 64, 20});
    weekdayColorSel = colourBox(1, "Weekday Colors:", {362, 141, 113, 22}, "weekdayColorSel", {486, 143, 64, 20});

    dayHighlightCheck = onTab(1, new QCheckBox(QStringLiteral("Highlight Day:"), this), "dayHighlightCheck",
                              "Highlight Day:", {372, 174, 106, 20});
    dayHighlightColorSel = colourBox(1, nullptr, {}, "dayHighlightColorSel", {486, 174, 64, 20});
    // The highlight colour counts only while the highlight is on.
    dayHighlightColorSel->setEnabled(false);
    // toggled fires only on a change, so the unchecked start state needs the setEnabled(false)
    // above; after that, setChecked in displayProfile keeps the two in step.
    connect(dayHighlightCheck, &QCheckBox::toggled, dayHighlightColorSel, &QWidget::setEnabled);

    auto* separator = onTab(1, new QFrame(this), nullptr, nullptr, {188, 199, 381, 1});
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setForegroundRole(QPalette::Mid);

    flag1sel = colourBox(1, "Flag Color 1:", {193, 231, 82, 20}, "flag1sel", {287, 231, 63, 20});
    flag2sel = colourBox(1, "Flag Color 2:", {193, 268, 82, 20}, "flag2sel", {287, 268, 63, 20});
    flag3sel = colourBox(1, "Flag Color 3:", {393, 231, 82, 20}, "flag3sel", {486, 231, 63, 20});
    flag4sel = colourBox(1, "Flag Color 4:", {393, 268, 82, 20}, "flag4sel", {486, 268, 63, 20});
}

void HTMLcustom::Event_Open()
{
    OKButton->hide();
    CancelButton->hide();
    profileList->setFocus();
    for (const auto& [key, opts] : profiles_.entries())
        appendRow(key, *opts);
    // lastRow is 0 and the controls are still blank here. Without the flag, selecting row 0 would
    // make profileList_Change store those blanks into the first profile. With an empty list the
    // flag stays set until the first selection change.
    justOpened = true;
    if (profileList->count() > 0)
        selectRow(0);
}

QListWidgetItem* HTMLcustom::appendRow(const std::string& key, const HTMLExportOpts& opts)
{
    // Made whole before it joins the list, so making it is not taken for a name edit.
    auto* item = new QListWidgetItem(QString::fromStdString(opts.name));
    item->setData(kKeyRole, QString::fromStdString(key));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    profileList->addItem(item);
    return item;
}

std::string HTMLcustom::keyOfRow(int row) const
{
    const QListWidgetItem* item = profileList->item(row);
    return item ? item->data(kKeyRole).toString().toStdString() : std::string();
}

int HTMLcustom::selectedRow() const
{
    // The selection is asked, not the current row: clearSelection leaves the current row in place,
    // so currentRow could still name a row after it.
    const QList<QListWidgetItem*> selected = profileList->selectedItems();
    return selected.isEmpty() ? -1 : profileList->row(selected.first());
}

// Unless the list's signals are blocked, a change of selection runs profileList_Change before this
// returns. Choosing the row that is already selected changes nothing and runs no handler.
void HTMLcustom::selectRow(int row)
{
    if (row < 0)
        profileList->clearSelection();
    else
        profileList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

HTMLExportOpts* HTMLcustom::profile(const std::string& key) const
{
    const auto* found = profiles_.find(key);
    return found && *found ? found->get() : nullptr;
}

// Sorting moves rows, so lastRow is found again by key. With rows "b", "a" and lastRow 0, "b"
// moves to row 1 and lastRow becomes 1; left at 0, the next write-back would put b's attributes
// into a.
void HTMLcustom::sortByName()
{
    const std::string shown = keyOfRow(lastRow);
    profileList->sortItems(Qt::AscendingOrder);
    for (int row = 0; row < profileList->count(); ++row) {
        if (keyOfRow(row) == shown)
            lastRow = row;
    }
}

// The write-back must come before displayProfile overwrites the controls. It is skipped during a
// button press, since the add press has already stored the controls and the remove press has
// dropped their profile, and on the first selection after opening, when the controls hold no
// profile yet.
void HTMLcustom::profileList_Change()
{
    if (lastRow >= 0 && profileList->count() > 0 && ButtonPressed.empty() && !justOpened)
        changeProfileAttributes(keyOfRow(lastRow));
    justOpened = false;

    // After a name edit the first selection by the user sorts the list and shows the edited
    // profile, not the row picked.
    if (cellChanged && ButtonPressed.empty()) {
        sortByName();
        for (int row = 0; row < profileList->count(); ++row) {
            if (keyOfRow(row) == editedProfileListing) {
                // Cleared before selectRow, which can run this handler again, nested; a flag still
                // set would sort a second time. The nested call shows the edited profile and sets
                // lastRow, and the outer one then repeats that for the same row.
                cellChanged = false;
                selectRow(row);
                break;
            }
        }
    }

    // Read only now, because the sort above may have moved the selection. With no row selected the
    // controls keep their contents, and lastRow becomes -1, which stops the next write-back.
    const int row = selectedRow();
    if (row >= 0)
        displayProfile(keyOfRow(row));
    lastRow = row;
}

// The new name goes to the profile at once, while the list keeps its order until
// profileList_Change finds cellChanged set.
void HTMLcustom::profileList_CellAction(int row)
{
    editedProfileListing = keyOfRow(row);
    if (HTMLExportOpts* opts = profile(editedProfileListing))
        opts->name = profileList->item(row)->text().toStdString();
    cellChanged = true;
}

void HTMLcustom::addRemoveButtons_MouseDown(int x, int)
{
    if (x <= widthOf(pictures::addButton())) {
        ButtonPressed = "add";
        // Stored here because addProfile selects the new row while ButtonPressed is set, and
        // profileList_Change then writes nothing back.
        if (lastRow >= 0 && profileList->count() > 0)
            changeProfileAttributes(keyOfRow(lastRow));
        addProfile();
    } else {
        ButtonPressed = "remove";
        if (const int i = selectedRow(); i >= 0) {
            removeProfile(keyOfRow(i));
            {
                // The row that takes the removed one's place is shown even when its index is
                // the same, so the selection is handled once, after both steps.
                const QSignalBlocker quiet(profileList);
                delete profileList->takeItem(i);
                // The next row moves up into index i. Of three rows, removing row 1 selects row 1
                // again and removing row 2 selects row 1; removing the only row gives -1, which
                // clears the selection.
                selectRow(profileList->count() > i ? i : i - 1);
            }
            // ButtonPressed is still "remove" here, so the controls, which show the removed
            // profile, are not stored into the row that now stands at lastRow.
            profileList_Change();
            if (selectedRow() < 0)
                clearAllFields();
        }
    }
    addRemoveButtons->update();
}

void HTMLcustom::addRemoveButtons_MouseUp()
{
    ButtonPressed.clear();
    addRemoveButtons->update();
}

void HTMLcustom::addProfile()
{
    std::string key;
    std::shared_ptr<HTMLExportOpts> opts;
    // Draws keys until one is free; a random number of 0.5 gives 60002. A replacement for random
    // has to vary, since one that kept giving a taken key would never leave the loop.
    do {
        opts = std::make_shared<HTMLExportOpts>();
        key = std::to_string(text::toInt32(random() * 120000 + 2));
    } while (profiles_.hasKey(key));
    // The dictionary entry comes first, since selecting the new row looks its key up at once to
    // display it.
    profiles_.setValue(key, opts);
    QListWidgetItem* item = appendRow(key, *opts);
    selectRow(profileList->row(item));
    profileList->editItem(item);
    if (auto* editor = qobject_cast<QLineEdit*>(profileList->focusWidget()))
        editor->selectAll();
    // appendRow put the new row last, and no sort runs while ButtonPressed is set, so the last row
    // is still the new one.
    displayProfile(keyOfRow(profileList->count() - 1));
}

void HTMLcustom::removeProfile(const std::string& key) { profiles_.remove(key); }

void HTMLcustom::HelpButtonCanvas_MouseDown()
{
    helpPressed_ = true;
    HelpButtonCanvas->update();
    htmlHelp::show();
}

void HTMLcustom::HelpButtonCanvas_MouseUp()
{
    helpPressed_ = false;
    HelpButtonCanvas->update();
}

void HTMLcustom::OKButton_Action() { close(); }

void HTMLcustom::CancelButton_Action() { close(); }

void HTMLcustom::commitNameEdit()
{
    QWidget* nameEditor = profileList->indexWidget(profileList->currentIndex());
    if (!nameEditor)
        return;
    // What the list's own editor does on Return; the name reaches profileList_CellAction.
    QAbstractItemDelegate* delegate = profileList->itemDelegate();
    // commitData comes first, because it copies the editor's text into the item and so runs
    // profileList_CellAction; closeEditor then gives the editor up.
    emit delegate->commitData(nameEditor);
    emit delegate->closeEditor(nameEditor);
}

bool HTMLcustom::makeChangesOnWindowClose()
{
    // The list would take an open name only when the window hides, after the save.
    commitNameEdit();
    if (const int row = selectedRow(); row >= 0)
        changeProfileAttributes(keyOfRow(row));
    return !save_ || save_();
}

bool HTMLcustom::closeForQuit()
{
    quitting_ = true;
    const bool closed = close();
    // WA_DeleteOnClose deletes later, from the event loop, so this member can still be written
    // after close() returns.
    quitting_ = false;
    return closed;
}

// makeChangesOnWindowClose stands first in the test so that it runs on an ordinary close too;
// placed behind quitting_ it would be skipped there.
void HTMLcustom::closeEvent(QCloseEvent* event)
{
    // Profiles that could not be saved stay in the dictionary for the run, so the window
    // closes all the same; only a quit, which would drop them, is stopped.
    if (!makeChangesOnWindowClose() && quitting_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// An unknown key leaves the controls and shownKey_ untouched. Each text is read back after it is
// set, since the field may alter it; the pair lets changeProfileAttributes tell an edit from a
// mere difference in display.
void HTMLcustom::displayProfile(const std::string& key)
{
    const HTMLExportOpts* opts = profile(key);
    if (!opts)
        return;
    shownKey_ = key;
    pageTitleField->setText(QString::fromStdString(opts->pageTitle));
    shownTitle_ = {opts->pageTitle, pageTitleField->text()};
    headField->setHeadText(QString::fromStdString(opts->headTag));
    shownHead_ = {opts->headTag, headField->headText()};
    pageColorPicker->setFillColor(opts->pageColor);
    bgrdColorSel->setFillColor(opts->calendarBackgroundColor);
    titleColorSel->setFillColor(opts->calendarTitleColor);
    lineColorSel->setFillColor(opts->calendarLineColor);
    lineWidthField->setText(QString::fromStdString(opts->calendarLineWidth));
    shownWidth_ = {opts->calendarLineWidth, lineWidthField->text()};
    fontColorSel->setFillColor(opts->calendarFontColor);
    flag1sel->setFillColor(opts->flag1Color);
    flag2sel->setFillColor(opts->flag2Color);
    flag3sel->setFillColor(opts->flag3Color);
    flag4sel->setFillColor(opts->flag4Color);
    weekdayColorSel->setFillColor(opts->calendarWeekDayHeaderColor);
    dayHighlightCheck->setChecked(opts->dayHighlight);
    dayHighlightColorSel->setFillColor(opts->dayHighlightColor);
}

void HTMLcustom::changeProfileAttributes(const std::string& key)
{
    HTMLExportOpts* opts = profile(key);
    if (!opts)
        return;
    // A field left as it was shown keeps the stored bytes, which the field may not show
    // exactly (bytes that are not UTF-8, a line width longer than the field takes).
    const bool shown = key == shownKey_;
    // The comparison counts only for the profile displayed last; for another key the remembered
    // bytes belong to a different profile.
    const auto unchanged = [shown](const ShownText& was, const QString& now) { return shown && now == was.shown; };

    const QString title = pageTitleField->text();
    opts->pageTitle = unchanged(shownTitle_, title) ? shownTitle_.stored : title.toStdString();
    const QString head = headField->headText();
    opts->headTag = unchanged(shownHead_, head) ? shownHead_.stored : head.toStdString();
    opts->pageColor = pageColorPicker->fillColor();
    opts->calendarBackgroundColor = bgrdColorSel->fillColor();
    opts->calendarTitleColor = titleColorSel->fillColor();
    opts->calendarLineColor = lineColorSel->fillColor();
    const QString width = lineWidthField->text();
    // The blank test comes first, so an empty stored width also becomes "1". Otherwise a stored
    // "100" shows as "10" in the two-character field, and while that still reads "10" the profile
    // gets "100" back.
    if (width.trimmed().isEmpty())
        opts->calendarLineWidth = "1";
    else
        opts->calendarLineWidth = unchanged(shownWidth_, width) ? shownWidth_.stored : width.toStdString();
    opts->calendarFontColor = fontColorSel->fillColor();
    opts->flag1Color = flag1sel->fillColor();
    opts->flag2Color = flag2sel->fillColor();
    opts->flag3Color = flag3sel->fillColor();
    opts->flag4Color = flag4sel->fillColor();
    opts->calendarWeekDayHeaderColor = weekdayColorSel->fillColor();
    opts->dayHighlight = dayHighlightCheck->isChecked();
    opts->dayHighlightColor = dayHighlightColorSel->fillColor();
}

// Used when a removal leaves no row selected. With shownKey_ empty, changeProfileAttributes no
// longer matches the texts remembered from the removed profile.
void HTMLcustom::clearAllFields()
{
    // The highlight check box and its colour keep what the profile shown last had.
    shownKey_.clear();
    pageTitleField->clear();
    headField->clear();
    pageColorPicker->setFillColor(QColor(0xFF, 0xFF, 0xFF));
    titleColorSel->setFillColor(Qt::black);
    lineColorSel->setFillColor(Qt::black);
    bgrdColorSel->setFillColor(Qt::black);
    lineWidthField->clear();
    fontColorSel->setFillColor(Qt::black);
    weekdayColorSel->setFillColor(Qt::black);
    flag1sel->setFillColor(QColor(0xFF, 0, 0));
    flag2sel->setFillColor(QColor(0, 0, 0xFF));
    flag3sel->setFillColor(QColor(0, 0xFF, 0));
    flag4sel->setFillColor(QColor(0xFF, 0xFF, 0));
}

bool HTMLcustom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == pageTitleField || watched == lineWidthField)) {
        // After the press that gave the focus, which would place the cursor.
        auto* field = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, field, [field] { field->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && watched == lineWidthField) {
        // Only a move to another control of this window leaves the field; the window losing
        // activation (the colour picker over it) or a popup menu over the field does not.
        const QWidget* now = QApplication::focusWidget();
        // At FocusOut Qt already reports the widget that gains the focus, or null when none in the
        // application has it. A blank width left this way becomes "0"; one still blank when the
        // profile is stored becomes "1".
        const bool left = now && now != lineWidthField && now->window() == this;
        if (left && lineWidthField->text().trimmed().isEmpty())
            lineWidthField->setText(QStringLiteral("0"));
    }
    return QWidget::eventFilter(watched, event);
}
