/*
 * Fills a fixed-size dialog from the calendar's display preferences and writes the controls back
 * on OK. The constructor only builds the controls; Event_Open must then run once to load the
 * values, which instance does for a new window. Five colours share one index across swatch,
 * colourSwitch, beforeColor and afterColor. Choosing a picture starts a read that ends in a
 * callback, and pictureChoice_, readingPicture_, pictureReadRunning_ and closing_ decide what that
 * callback may still do. OkButton_Action and reject turn into a wait while a wanted picture is
 * being read, and the callback then carries out whichever came first.
 */
#include "settings/option_win.h"

#include <filesystem>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "calendar/color_helpers.h"
#include "calendar/file_types.h"
#include "controls/dialog_controls.h"
#include "controls/dialog_placement.h"
#include "controls/number_field.h"
#include "framework/installed_fonts.h"
#include "framework/pict_codec.h"
#include "framework/picture_file.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"
#include "framework/text.h"
#include "settings/calendar_look.h"
#include "settings/color_swatch.h"

namespace {

SingleInstance<OptionWin> gOptionWin;

// Stands between the flag and the path in backgroundPicPath: "true", this character and the path,
// or "false", this character and "Not_Set".
const std::string B(1, text::kChr1);

QGroupBox* group(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(x, y, w, h);
    return box;
}

// The size typed, or `fallback` when it is below `minimum` (an empty field reads as 0).
int sizeOrDefault(const QString& typed, int minimum, int fallback)
{
    const int n = text::valInt(typed.toStdString());
    return n < minimum ? fallback : n;
}

// Item 0 is the fixed "System" entry, so the search starts at 1. A font that is not in the menu
// leaves the current item as it is, and a later OK stores that item's text in its place.
void selectFont(QComboBox* menu, const std::string& font)
{
    for (int i = 1; i < menu->count(); ++i) {
        if (menu->itemText(i).toStdString() == font) {
            menu->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

OptionWin& OptionWin::instance(const std::function<Context()>& makeContext)
{
    // The context is made inside this function, and the values are loaded here rather than in the
    // constructor, so code that constructs an OptionWin directly has to call Event_Open itself.
    return gOptionWin.get([&makeContext] {
        auto* window = new OptionWin(makeContext());
        window->Event_Open();
        return window;
    });
}

OptionWin* OptionWin::existing() { return gOptionWin.existing(); }

// The context holds the preferences and the look by reference, so both must outlive the window.
OptionWin::OptionWin(Context context, QWidget* parent) : QDialog(parent), c_(std::move(context))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("OptionWin"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(516, 400);
    useDesignFont(this);
    beforeColor.fill(QColor(0, 0, 0));
    afterColor.fill(QColor(0, 0, 0));

    // The controls inside a box are placed in the window's coordinates, not the box's. Qt stacks
    // later siblings on top, so each box is created before its controls; created after them, it
    // would lie over them.
    GroupBox5 = group(this, QStringLiteral("Background"), 10, 8, 240, 88);
    onOff = designCheckBox(this, QStringLiteral("onOff"), QStringLiteral("Color On/Off:"), 20, 32, 112, 20);
    backGcolor = new ColorSwatch(this, QStringLiteral("backGcolor"), 140, 33, 79, 19);
    setToPictureButton = designButton(this, QStringLiteral("setToPictureButton"), QStringLiteral("Set to Picture"),
                                      20, 62, 112, 22);
    setToPictureButton->setEnabled(false);
    resetBackgroundButton =
        designButton(this, QStringLiteral("resetBackgroundButton"), QStringLiteral("Reset"), 140, 62, 79, 22);

    GroupBox6 = group(this, QStringLiteral("Weekday Header"), 10, 102, 240, 122);
    WeekDayFontMenu = designPopup(this, QStringLiteral("WeekDayFontMenu"), 20, 126, 150, 22);
    WeekDayFontEdit = designNumberField(this, QStringLiteral("WeekDayFontEdit"), 2, 180, 126, 34, 22);
    WeekdayColorSwitch =
        designCheckBox(this, QStringLiteral("WeekdayColorSwitch"), QStringLiteral("Color On/Off:"), 20, 158, 112, 20);
    AllWeekDayColor = new ColorSwatch(this, QStringLiteral("AllWeekDayColor"), 140, 160, 79, 17);
    StaticText4 = designLabel(this, QStringLiteral("Week starts on"), 20, 190, 96, 20);
    weekStartMenu = designPopup(this, QStringLiteral("weekStartMenu"), 118, 189, 122, 22);

    GroupBox2 = group(this, QStringLiteral("Date Square Font"), 10, 230, 240, 104);
    FontMenu = designPopup(this, QStringLiteral("FontMenu"), 20, 256, 150, 22);
    FontSizeField = designNumberField(this, QStringLiteral("FontSizeField"), 2, 180, 256, 34, 22);
    FontColorSwitch =
        designCheckBox(this, QStringLiteral("FontColorSwitch"), QStringLiteral("Color On/Off:"), 20, 292, 112, 20);
    AllfontColor = new ColorSwatch(this, QStringLiteral("AllfontColor"), 140, 294, 79, 17);

    GroupBox1 = group(this, QStringLiteral("Window"), 262, 8, 244, 216);
    RemWin = designCheckBox(this, QStringLiteral("RemWin"), QStringLiteral("Remember Window Size\nand position"), 272,
                            30, 220, 36);
    ResetWin = designButton(this, QStringLiteral("ResetWin"), QStringLiteral("Reset Window to Default"), 272, 70,
                            180, 22);
    metal = designCheckBox(this, QStringLiteral("metal"), QStringLiteral("Use Metal Window"), 272, 100, 220, 20);
    optClick =
        designCheckBox(this, QStringLiteral("optClick"), QStringLiteral("Single Click Date To Edit"), 272, 124, 220, 20);
    optDateInfoViewEnable = designCheckBox(this, QStringLiteral("optDateInfoViewEnable"),
                                           QStringLiteral("Enable Date Info Viewer"), 272, 148, 220, 20);
    StaticText3 = designLabel(this, QStringLiteral("Line Color:"), 272, 174, 100, 18);
    lineColor = new ColorSwatch(this, QStringLiteral("lineColor"), 272, 194, 171, 17);

    GroupBox3 = group(this, QStringLiteral("Previous / Next Month Font"), 262, 230, 244, 104);
    prevNextFontColorSwitch = designCheckBox(this, QStringLiteral("prevNextFontColorSwitch"),
                                             QStringLiteral("Color On/Off:"), 272, 262, 112, 20);
    AllPrevNextFontColor = new ColorSwatch(this, QStringLiteral("AllPrevNextFontColor"), 392, 264, 74, 17);

    OkButton = designButton(this, QStringLiteral("OkButton"), QStringLiteral("OK"), 223, 356, 69, 22);
    OkButton->setDefault(true);
    OkButton->setAutoDefault(true);

    // A size the file holds may have three digits; only typing is limited to two.
    WeekDayFontEdit->limitTyping(2);
    FontSizeField->limitTyping(2);

    // These go in first so that "System" is item 0 of both menus; Event_Open appends the installed
    // fonts after it and selectFont relies on that.
    FontMenu->addItem(QStringLiteral("System"));
    WeekDayFontMenu->addItem(QStringLiteral("System"));
    weekStartMenu_Open();

    // The lambda keeps its own copy of i, the index that swatch_MouseDown uses for the colour
    // arrays and the matching switch.
    for (int i = 0; i < 5; ++i)
        swatch(i)->pressed = [this, i] { swatch_MouseDown(i); };
    WeekDayFontEdit->installEventFilter(this);
    FontSizeField->installEventFilter(this);
    // The handlers hang on clicked, which setChecked does not emit. Handlers can therefore change
    // each other's boxes without setting off a chain of calls.
    connect(optClick, &QCheckBox::clicked, this, [this] { optClick_Action(); });
    connect(optDateInfoViewEnable, &QCheckBox::clicked, this, [this] { optDateInfoViewEnable_Action(); });
    connect(metal, &QCheckBox::clicked, this, [this] { metal_Action(); });
    connect(ResetWin, &QPushButton::clicked, this, [this] { ResetWin_Action(); });
    connect(setToPictureButton, &QPushButton::clicked, this, [this] { setToPictureButton_Action(); });
    connect(resetBackgroundButton, &QPushButton::clicked, this, [this] { resetBackgroundButton_Action(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButton_Action(); });
}

// Qt keeps override cursors on a stack, one restore for each set. A window destroyed while it
// still waits for a picture has to take its busy cursor off here, or the application would keep
// it.
OptionWin::~OptionWin()
{
    if (closing_ != Closing::No)
        QApplication::restoreOverrideCursor();
}

ColorSwatch* OptionWin::swatch(int index) const
{
    // This order fixes the index of beforeColor and afterColor too, and colourSwitch must follow
    // it.
    ColorSwatch* const swatches[] = {lineColor, backGcolor, AllWeekDayColor, AllfontColor, AllPrevNextFontColor};
    return swatches[index];
}

QCheckBox* OptionWin::colourSwitch(int index) const
{
    // The line colour, index 0, has no on/off switch, so callers must expect a null pointer for
    // it.
    QCheckBox* const switches[] = {nullptr, onOff, WeekdayColorSwitch, FontColorSwitch, prevNextFontColorSwitch};
    return switches[index];
}

void OptionWin::weekStartMenu_Open()
{
    // Seven items are added even when fewer names are given, the rest blank, so that the item
    // index plus 1 is a valid day number in okAction.
    for (std::size_t d = 0; d < 7; ++d)
        weekStartMenu->addItem(QString::fromStdString(d < c_.weekDayNames.size() ? c_.weekDayNames[d] : std::string()));
    // The preference counts days from 1 and the menu from 0: a stored 2 selects item 1. A value
    // outside 1 to 7, such as 0 or 8, falls back to the first item.
    const int start = c_.prefs.userStartOfWeek;
    weekStartMenu->setCurrentIndex(start >= 1 && start <= 7 ? start - 1 : 0);
}

void OptionWin::Event_Open()
{
    const DisplayPrefs& p = c_.prefs;
    const int v = c_.systemVersion;
    // A version below 1000 needs the stored ability flag, and a metal window rules a picture out
    // in either case. At 1010, for example, pictures are available while the metal box below stays
    // disabled.
    setToPictureButton->setEnabled((v >= 1000 || p.backgroundPicAbility) && !p.calWinIsMetal);
    if (v >= 1020) {
        metal->setEnabled(true);
        metal->setChecked(c_.look.isWindowMetal());
    } else {
        // The box is only disabled, not cleared; okAction reads its state all the same.
        metal->setEnabled(false);
    }
    optClick->setChecked(p.singleClickToEdit);
    RemWin->setChecked(p.rememberWinSize);
    const std::vector<std::string> fonts = installedFonts();
    // Entry 0 of the font list is skipped. The menus have to be filled before selectFont can find
    // the stored fonts, and an empty list leaves just "System".
    for (std::size_t i = 1; i < fonts.size(); ++i) {
        FontMenu->addItem(QString::fromStdString(fonts[i]));
        WeekDayFontMenu->addItem(QString::fromStdString(fonts[i]));
    }
    selectFont(FontMenu, p.currentFont);
    // The header preferences are kept per weekday, but only those of day 0 are shown. OK writes
    // the one choice to all seven days, so days that differed become alike.
    selectFont(WeekDayFontMenu, p.WeekDayHeaderFont[0]);
    FontSizeField->setText(QString::number(p.currentFontSize));
    WeekDayFontEdit->setText(QString::number(p.WeekDayHeaderFontSize[0]));

    // Setting both arrays means that a swatch nobody touches gives its loaded colour back on OK.
    const auto setColour = [this](int i, const QColor& colour) {
        swatch(i)->setFill(colour);
        beforeColor[static_cast<std::size_t>(i)] = colour;
        afterColor[static_cast<std::size_t>(i)] = colour;
    };
    setColour(0, colorFromColorString(p.lineColor));
    // calBackColor is a flag and three colour parts joined by "-", with fields counted from 1. For
    // "true-255-0-0", field 1 turns the switch on and fields 2 to 4 are joined again as "255-0-0"
    // for the colour.
    onOff->setChecked(text::nthField(p.calBackColor, "-", 1) == "true");
    const auto backField = [&p](int n) { return text::nthField(p.calBackColor, "-", n); };
    setColour(1, colorFromColorString(backField(2) + "-" + backField(3) + "-" + backField(4)));
    WeekdayColorSwitch->setChecked(p.WeekDayHeaderHasColor[0]);
    setColour(2, colorFromColorString(p.WeekDayHeaderColor[0]));
    FontColorSwitch->setChecked(p.hasCurrentFontcolor);
    setColour(3, colorFromColorString(p.currentFontColor));
    prevNextFontColorSwitch->setChecked(p.hasPrevNextFontColor);
    optDateInfoViewEnable->setChecked(p.dateInfoViewerIsEnabled);
    // This colour is stored as hex, unlike the other four, so it needs its own conversion here and
    // in okAction.
    setColour(4, convertHexToColor(p.prevNextFontColor));
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    setFocus();
}

void OptionWin::swatch_MouseDown(int index)
{
    const auto i = static_cast<std::size_t>(index);
    // The picker is given the colour loaded at opening, even after an earlier pick, because
    // beforeColor is not updated here. An empty result leaves the swatch, its colour and its
    // switch unchanged.
    const auto picked = pickSwatchColor(beforeColor[i]);
    if (!picked)
        return;
    afterColor[i] = *picked;
    swatch(index)->setFill(afterColor[i]);
    // Picking a colour also turns its use on; the line colour has no switch to set.
    if (QCheckBox* box = colourSwitch(index))
        box->setChecked(true);
}

void OptionWin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when the window is
    // restored after being minimized. Centring then would undo a move made by the user.
    if (!event->spontaneous())
        centreOverWindow(*this, c_.calendarWindow);
}

// The event is only observed: the base class result is returned, so the field still does its own
// focus handling. Of the two size fields, only the weekday one is corrected on leaving; the other
// is checked at OK.
bool OptionWin::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<NumberField*>(watched);
    if (field && event->type() == QEvent::FocusIn) {
        // After the focus handling, which would place the cursor where the mouse pressed.
        QMetaObject::invokeMethod(field, [field] { field->setSelection(0, static_cast<int>(field->text().size())); },
                                  Qt::QueuedConnection);
    } else if (field == WeekDayFontEdit && event->type() == QEvent::FocusOut) {
        WeekDayFontEdit_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void OptionWin::WeekDayFontEdit_LostFocus()
{
    // Only sizes below 1 are replaced here. A typed 5 stays visible, and okAction, whose minimum
    // is 9, stores 12 for it.
    if (text::valInt(WeekDayFontEdit->text().toStdString()) >= 1)
        return;
    WeekDayFontEdit->setText(QStringLiteral("12"));
    WeekDayFontEdit->setSelection(0, 2);
}

void OptionWin::optClick_Action()
{
    // Turning one of the two click options on turns the other off, but turning it off leaves the
    // other alone, so both may be off.
    if (optClick->isChecked())
        optDateInfoViewEnable->setChecked(false);
}

void OptionWin::optDateInfoViewEnable_Action()
{
    if (optDateInfoViewEnable->isChecked())
        optClick->setChecked(false);
}

// Runs on a click on the box and again when a read ends. Event_Open's version test is not
// repeated: the box can be clicked only from 1020 on, and a read starts from a button that was
// already enabled.
void OptionWin::metal_Action() { setToPictureButton->setEnabled(!metal->isChecked() && !pictureReadRunning_); }

void OptionWin::ResetWin_Action() { c_.look.placeWindow(626, 426, 4, 45); }

void OptionWin::setToPictureButton_Action()
{
    // First every picture that can be read, whatever its name says; then by type, and any file.
    const auto chosen = services().openFile(
        fileDialogTypes({FileTypes::picture, FileTypes::pJpeg, FileTypes::pPict, FileTypes::text}));
    if (!chosen)
        return;
    // The path is made absolute because it is stored in the preferences and must not depend on the
    // current folder.
    const std::string path = std::filesystem::absolute(*chosen).string();
    const std::string name = std::filesystem::path(path).filename().string();
    if (path.size() > kMaxBackgroundPicPathBytes) {
        // Taken now, it would be lost at the next save and missing at the next start.
        services().message("The picture \"" + name + "\" cannot be the background: its path is " +
                           std::to_string(path.size()) + " bytes long, and the calendar's preferences keep at most " +
                           std::to_string(kMaxBackgroundPicPathBytes) +
                           " bytes. Move it to a folder with a shorter path and choose it again.");
        return;
    }
    // A large picture takes seconds to decode: the window goes on meanwhile. The decode cannot
    // be stopped, so the button stays off until it ends: one read at a time.
    const unsigned choice = ++pictureChoice_;
    // The first flag says that a picture is still wanted, the second that a decode is still
    // running. Reset clears only the first, so the button stays off until the abandoned read has
    // ended.
    readingPicture_ = true;
    pictureReadRunning_ = true;
    setToPictureButton->setEnabled(false);
    readPictureFileAway(path, this, [this, choice, path, name](const PictureRead& read) {
        // This and the button update come before the choice test, as an abandoned read must free
        // the button too.
        pictureReadRunning_ = false;
        metal_Action();
        // If this read has choice 1 and Reset has since raised pictureChoice_ to 2, the numbers
        // differ and the result is dropped.
        if (choice != pictureChoice_)
            return;
        readingPicture_ = false;
        // closing_ and readingPicture_ are cleared before the postponed action runs. Otherwise
        // OkButton_Action or reject would start waiting again, and the destructor would restore
        // the cursor a second time.
        const Closing closing = std::exchange(closing_, Closing::No);
        if (closing != Closing::No) {
            QApplication::restoreOverrideCursor();
            // The window must be enabled before OkButton_Action, because okAction may call click()
            // on the Reset button, and click() does nothing on a disabled button.
            setEnabled(true);
        }
        // A picture that is refused shows its message here, and the postponed OK or close still
        // follows.
        takePicture(read, path, name);
        if (closing == Closing::ByOk)
            OkButton_Action();
        else if (closing == Closing::ByCloseBox)
            close();
    });
}

void OptionWin::takePicture(const PictureRead& read, const std::string& path, const std::string& name)
{
    // Otherwise the background stays as it was.
    if (read.tooLarge.isValid()) {
        // The message below spells the limit out in words; this stops the build if the constant
        // changes and the text does not.
        static_assert(kMaxPicturePixels == 6144LL * 3456);
        services().message("The picture \"" + name + "\" cannot be the background: it is " +
                           std::to_string(read.tooLarge.width()) + " by " + std::to_string(read.tooLarge.height()) +
                           " pixels, more than the 6144 by 3456 pixels' worth that Tibbet shows. Choose a smaller "
                           "copy of it, or a JPEG, which is read at a smaller size.");
        return;
    }
    if (read.picture.isNull()) {
        services().message("The file \"" + name + "\" is not a picture that can be read.");
        return;
    }
    c_.look.showBackgroundPicture(read.picture, path);
    // This changes the preferences in memory at once, while savePrefs is called only from
    // okAction.
    c_.prefs.backgroundPicPath = "true" + B + path;
    onOff->setChecked(false);
}

void OptionWin::waitForPicture(Closing closing)
{
    if (closing_ != Closing::No)
        return; // the first of OK and the close box is the one that closes
    // Records which action to carry out later. The disabled window and the busy cursor last until
    // the read callback or okWithoutWaiting undoes them; the destructor takes back only the
    // cursor.
    closing_ = closing;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void OptionWin::resetBackgroundButton_Action()
{
    ++pictureChoice_; // a picture still being read comes too late
    readingPicture_ = false;
    onOff->setChecked(false);
    // White is set together with the switch off, so a following OK stores a background flag of
    // "false" with white as its colour. beforeColor keeps the loaded colour for the picker.
    afterColor[1] = QColor(255, 255, 255);
    backGcolor->setFill(afterColor[1]);
    c_.prefs.backgroundPicPath = "false" + B + "Not_Set";
    c_.look.removeBackgroundPicture();
}

void OptionWin::okAction()
{
    DisplayPrefs& p = c_.prefs;
    p.rememberWinSize = RemWin->isChecked();
    p.currentFont = FontMenu->currentText().toStdString();
    // The field is not corrected on screen, only in what is stored: 8 stays 8, while 7 or an empty
    // field becomes 10. The header size below works alike, with 9 as its minimum and 12 as its
    // default.
    p.currentFontSize = sizeOrDefault(FontSizeField->text(), 8, 10);
    p.autoDeleteSavedFiles = false;
    p.autoDeleteStartingFrom = "Not_Set";
    p.lineColor = colorStringOf(afterColor[0]);
    p.calBackColor = std::string(onOff->isChecked() ? "true" : "false") + "-" + colorStringOf(afterColor[1]);
    const std::string headerFont = WeekDayFontMenu->currentText().toStdString();
    const int headerSize = sizeOrDefault(WeekDayFontEdit->text(), 9, 12);
    for (std::size_t d = 0; d < 7; ++d) {
        p.WeekDayHeaderColor[d] = colorStringOf(afterColor[2]);
        p.WeekDayHeaderHasColor[d] = WeekdayColorSwitch->isChecked();
        p.WeekDayHeaderFont[d] = headerFont;
        p.WeekDayHeaderFontSize[d] = headerSize;
    }
    p.hasCurrentFontcolor = FontColorSwitch->isChecked();
    // With the switch off, the picked colour is replaced by black and lost, as the previous and
    // next month colour is by its own default. The header and background colours are stored even
    // when switched off.
    p.currentFontColor = p.hasCurrentFontcolor ? colorStringOf(afterColor[3]) : "0-0-0";
    p.singleClickToEdit = optClick->isChecked();
    p.userStartOfWeek = weekStartMenu->currentIndex() + 1;
    p.calWinIsMetal = metal->isChecked();
    p.hasPrevNextFontColor = prevNextFontColorSwitch->isChecked();
    p.prevNextFontColor = p.hasPrevNextFontColor ? convertColorToHex(afterColor[4]) : "75778A";
    p.dateInfoViewerIsEnabled = optDateInfoViewEnable->isChecked();
    c_.look.applyPrefs(p);
    // The metal look takes the background picture away at once, as the Reset button does.
    if (metal->isChecked())
        resetBackgroundButton->click();
    // Saving comes last because the Reset click above changes backgroundPicPath, which has to be
    // in the saved preferences.
    if (c_.savePrefs)
        c_.savePrefs();
}

void OptionWin::OkButton_Action()
{
    if (readingPicture_) {
        waitForPicture(Closing::ByOk);
        return;
    }
    okAction();
    // The month is redrawn after okAction, so that it is drawn from the new values.
    if (c_.redrawMonth)
        c_.redrawMonth();
    close();
}

// QDialog's close event calls reject and is ignored if the window is still visible afterwards.
// Returning early while a picture is read therefore keeps the window open, whether the close came
// from the close box or from close().
void OptionWin::reject()
{
    // The close box, and Escape, keep a picture chosen before them too.
    if (readingPicture_) {
        waitForPicture(Closing::ByCloseBox);
        return;
    }
    QDialog::reject();
}

void OptionWin::okWithoutWaiting()
{
    // A window that is merely open, or that waits because of its close box, is left untouched.
    if (closing_ != Closing::ByOk)
        return;
    ++pictureChoice_; // the picture comes too late
    // With this still set, close() would reach reject and wait again instead of closing.
    readingPicture_ = false;
    closing_ = Closing::No;
    QApplication::restoreOverrideCursor();
    // Needed before okAction for the same reason as in the read callback: Reset's click() has no
    // effect in a disabled window.
    setEnabled(true);
    // Calls okAction rather than OkButton_Action, so the edits are applied and saved but the month
    // is not redrawn.
    okAction();
    close();
}
