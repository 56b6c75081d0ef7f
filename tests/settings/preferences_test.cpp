/*
 * Drives the preferences window through its controls and checks three results: the live
 * preferences, the calendar window on screen and the records in the saved file. A test usually
 * sets preferences or queues colour answers first, then opens the window, works its controls and
 * presses OK. Pending deletions are then flushed, so that the next opening starts with a fresh
 * window, and the file is compared with expected records. Record numbers count from 1 in the
 * helper's argument but from 0 when a vector is indexed, so record 10 is records[9].
 */
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>

#include <QComboBox>
#include <QPushButton>
#include <QScreen>

#include "controls/number_field.h"
#include "framework/text.h"
#include "settings/color_swatch.h"
#include "settings_fixture.h"

namespace {

// Separates the fields inside one record. Being a std::string, it lets a literal such as "true" be
// joined to it with +, which two plain literals would not allow.
const std::string B(1, '\x01');

// Adds to the shared fixture a builder for the whole expected file, so a test names just the
// records it changes and still notices an unwanted change in another one.
class PreferencesTest : public SettingsTest {
protected:
    // Records the file holds after OK with the window untouched, except those given.
    std::vector<std::string> recordsAfterOk(std::initializer_list<std::pair<int, std::string>> changes) const
    {
        std::vector<std::string> r = UserPrefsFile::defaultRecords();
        // The geometry is read at the time of the call, so call this after OK and while the
        // calendar window still exists.
        const QRect g = window->contentGeometry();
        // Record 1 has five fields: the remember flag, width, height, left and top. The flag is
        // "false" here, so a test that ticks the box has to replace the whole record.
        r[0] = "false" + B + std::to_string(g.width()) + B + std::to_string(g.height()) + B +
               std::to_string(g.left()) + B + std::to_string(g.top());
        r[1] = "10"; // the design's day text size 10
        // Applied last, so a given record wins over the two set above: {2, "14"} replaces the "10"
        // in r[1].
        for (const auto& [n, text] : changes)
            r[static_cast<std::size_t>(n - 1)] = text;
        return r;
    }
};

// Builds one weekday header record from its four fields. With true, "0-0-250", "System" and 16 the
// fields read true, 0-0-250, System, 16. The size comes fourth, which is where a later test looks
// for it.
std::string header(bool on, const std::string& colour, const std::string& font, int size)
{
    return std::string(on ? "true" : "false") + B + colour + B + font + B + std::to_string(size);
}

} // namespace

// Checks how stored values become control states, then that a picker's starting colour is fixed
// when the window opens and does not follow later picks.
TEST_F(PreferencesTest, OpensWithThePreferencesAndEachPickerStartsFromThem)
{
    App& a = app();
    a.prefs.lineColor = "10-20-30";
    // The background keeps its switch and colour in one string: "true-1-2-3" means switched on
    // with QColor(1, 2, 3). The header and day text colours have a separate flag instead.
    a.prefs.calBackColor = "true-1-2-3";
    a.prefs.WeekDayHeaderColor[0] = "40-50-60";
    a.prefs.WeekDayHeaderHasColor[0] = true;
    a.prefs.currentFontColor = "70-80-90";
    a.prefs.hasCurrentFontcolor = false;
    // This colour is stored as hex digits, unlike the dashed decimals above: "a0b0c0" is opened as
    // QColor(0xa0, 0xb0, 0xc0).
    a.prefs.prevNextFontColor = "a0b0c0";
    a.prefs.hasPrevNextFontColor = true;
    a.prefs.singleClickToEdit = true;
    // The stored weekday counts from 1 with Sunday first, while the menu counts from 0, so 2
    // selects item 1, Monday.
    a.prefs.userStartOfWeek = 2;
    a.prefs.currentFontSize = 11;
    a.prefs.WeekDayHeaderFontSize[0] = 14;
    // The preferences have to be set before this call, because the controls take their contents
    // from them on opening.
    OptionWin& w = openPreferences();
    EXPECT_TRUE(w.isModal());
    EXPECT_TRUE(w.onOff->isChecked());
    EXPECT_TRUE(w.WeekdayColorSwitch->isChecked());
    EXPECT_FALSE(w.FontColorSwitch->isChecked());
    EXPECT_TRUE(w.prevNextFontColorSwitch->isChecked());
    EXPECT_TRUE(w.optClick->isChecked());
    EXPECT_FALSE(w.optDateInfoViewEnable->isChecked());
    EXPECT_TRUE(w.setToPictureButton->isEnabled());
    EXPECT_EQ(w.FontSizeField->text(), "11");
    EXPECT_EQ(w.WeekDayFontEdit->text(), "14");
    ASSERT_EQ(w.weekStartMenu->count(), 7);
    EXPECT_EQ(w.weekStartMenu->itemText(0), "Sunday");
    EXPECT_EQ(w.weekStartMenu->currentText(), "Monday");
    EXPECT_EQ(w.FontMenu->itemText(0), "System");
    const QColor opened[] = {{10, 20, 30}, {1, 2, 3}, {40, 50, 60}, {70, 80, 90}, {0xa0, 0xb0, 0xc0}};
    ColorSwatch* const swatches[] = {w.lineColor, w.backGcolor, w.AllWeekDayColor, w.AllfontColor,
                                     w.AllPrevNextFontColor};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(swatches[i]->fill(), opened[i]) << i;

    // Picked, cancelled, picked again: each picker starts from the opening colour.
    fake().colorAnswers = {QColor(1, 1, 1), std::nullopt, QColor(0, 0, 0)};
    // Each click takes the next queued answer, and std::nullopt stands for a cancelled picker. The
    // order of the clicks must therefore match the order of the answers.
    click(w.AllfontColor);
    EXPECT_TRUE(w.FontColorSwitch->isChecked());
    EXPECT_EQ(w.AllfontColor->fill(), QColor(1, 1, 1));
    // The first pick ticked the switch. It is cleared here so that a cancelled pick which wrongly
    // ticked it would show.
    w.FontColorSwitch->setChecked(false);
    click(w.AllfontColor); // cancelled: the switch stays off
    EXPECT_FALSE(w.FontColorSwitch->isChecked());
    // Cancelling also leaves the earlier pick in place. Index 3 is the day text colour, the same
    // position as in the swatches array above.
    EXPECT_EQ(w.afterColor[3], QColor(1, 1, 1));
    click(w.AllfontColor); // black is a colour like any other
    EXPECT_EQ(w.afterColor[3], QColor(0, 0, 0));
    EXPECT_TRUE(w.FontColorSwitch->isChecked());
    ASSERT_EQ(fake().colorRequests.size(), 3u);
    for (const auto& request : fake().colorRequests) {
        EXPECT_EQ(request.start, QColor(70, 80, 90));
        EXPECT_EQ(request.prompt, "Select New Color");
    }

    // The grid line colour has no switch, and its pick ticks none.
    w.onOff->setChecked(false);
    // All three switches are cleared first, so a tick caused by the grid line pick could not go
    // unnoticed. The day text switch is still on from the black pick and is left out of the check.
    w.WeekdayColorSwitch->setChecked(false);
    w.prevNextFontColorSwitch->setChecked(false);
    fake().colorAnswers = {QColor(9, 9, 9)};
    click(w.lineColor);
    EXPECT_EQ(fake().colorRequests.back().start, QColor(10, 20, 30));
    EXPECT_EQ(w.lineColor->fill(), QColor(9, 9, 9));
    EXPECT_FALSE(w.onOff->isChecked() || w.WeekdayColorSwitch->isChecked() || w.prevNextFontColorSwitch->isChecked());
}

// Covers the rules that act while the window is open, before OK: field corrections, typing limits,
// controls that depend on each other, and the reset button.
TEST_F(PreferencesTest, ControlRules)
{
    OptionWin& w = openPreferences();
    // Qt gives keyboard focus only within an active window. Without this the focus moves below
    // would not trigger the rules for entering and leaving a field.
    activate(&w);
    // A header size below 1 becomes "12" when the field is left; 1 or more stays.
    struct Row { const char* typed; const char* left; };
    // "00" shows that the number counts and not the text: it is zero, so it becomes "12" just as
    // "0" does.
    for (const Row r : {Row{"", "12"}, Row{"0", "12"}, Row{"00", "12"}, Row{"1", "1"}, Row{"5", "5"}}) {
        w.WeekDayFontEdit->setFocus();
        w.WeekDayFontEdit->setText(QString::fromLatin1(r.typed));
        // Moving the focus away is what runs the correction, so it must come before the text is
        // read.
        w.FontSizeField->setFocus();
        EXPECT_EQ(w.WeekDayFontEdit->text(), r.left) << r.typed;
    }
    w.FontSizeField->setText(QStringLiteral("0"));
    w.WeekDayFontEdit->setFocus();
    EXPECT_EQ(w.FontSizeField->text(), "0"); // no rule of its own until OK
    w.WeekDayFontEdit->clear();
    // Real key events are needed here, since setText does not go through the typing rules. Of the
    // four keys, 1 and 2 are taken, a and 3 are refused, and one beep is heard in total.
    QTest::keyClicks(w.WeekDayFontEdit, "1a23");
    EXPECT_EQ(w.WeekDayFontEdit->text(), "12"); // two digits at most
    EXPECT_EQ(fake().beeps, 1);
    // Entering a size field selects its whole text.
    w.FontSizeField->setText(QStringLiteral("10"));
    w.FontSizeField->setFocus();
    // Lets events still waiting in the queue run before the selection is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.FontSizeField->selectedText(), "10");

    // The two click options exclude each other; unticking leaves the other alone.
    click(w.optClick);
    click(w.optDateInfoViewEnable);
    EXPECT_FALSE(w.optClick->isChecked());
    EXPECT_TRUE(w.optDateInfoViewEnable->isChecked());
    click(w.optClick);
    EXPECT_TRUE(w.optClick->isChecked());
    EXPECT_FALSE(w.optDateInfoViewEnable->isChecked());
    // Both options may be off together, so they do not behave like a radio group.
    click(w.optClick);
    EXPECT_FALSE(w.optClick->isChecked() || w.optDateInfoViewEnable->isChecked());

    // The metal look and a background picture do not go together.
    click(w.metal);
    EXPECT_FALSE(w.setToPictureButton->isEnabled());
    click(w.metal);
    EXPECT_TRUE(w.setToPictureButton->isEnabled());

    // Reset Window to Default acts at once, and the close box keeps it.
    window->setContentSize(700, 500);
    // The size set just before differs from the default 626 by 426, so the reset is visible. The
    // window is then closed without OK to show that the reset does not wait for it.
    click(w.ResetWin);
    w.close();
    flushDeletes();
    EXPECT_EQ(window->contentGeometry().size(), QSize(626, 426));
    EXPECT_EQ(app().prefs.currentFontSize, 10);
}

// Changes nearly every control in one go, then compares the file as a whole and samples the
// calendar window for the same values.
TEST_F(PreferencesTest, OkWritesAppliesAndSavesEveryControl)
{
    app().prefs.prevNextFontColor = "75778A";
    OptionWin& w = openPreferences();
    // Takes the second font if there is one and falls back to "System" otherwise, so the test also
    // runs where no other font is installed.
    const int font = w.FontMenu->count() > 1 ? 1 : 0;
    const std::string fontName = w.FontMenu->itemText(font).toStdString();
    w.FontMenu->setCurrentIndex(font);
    w.WeekDayFontMenu->setCurrentIndex(font);
    w.FontSizeField->setText(QStringLiteral("14"));
    w.WeekDayFontEdit->setText(QStringLiteral("16"));
    // The answers follow the order of the clicks in the loop below. The last one, QColor(171, 205,
    // 239), is AB, CD, EF in hex and so is expected as "ABCDEF" in record 28.
    fake().colorAnswers = {QColor(200, 0, 0), QColor(1, 2, 3), QColor(0, 0, 250), QColor(0, 90, 0), QColor(171, 205, 239)};
    for (ColorSwatch* s : {w.lineColor, w.backGcolor, w.AllWeekDayColor, w.AllfontColor, w.AllPrevNextFontColor})
        click(s);
    w.weekStartMenu->setCurrentIndex(1);
    click(w.optDateInfoViewEnable);
    click(w.RemWin);
    click(w.OkButton);
    flushDeletes();
    EXPECT_EQ(OptionWin::existing(), nullptr);

    const QRect g = window->contentGeometry();
    // The file is compared exactly, so spelling counts: record 27 is "False" with a capital, while
    // the other flags are in lower case.
    std::vector<std::string> expected = recordsAfterOk({
        {2, "14"},
        {3, fontName},
        {4, "0-90-0"},
        {5, "true"},
        {17, "200-0-0"},
        {18, "true-1-2-3"},
        {26, "2"},
        {27, "False"},
        {28, "true" + B + "ABCDEF" + B + "0"},
        {29, "true"},
    });
    // Replaces the helper's "false" record, because the remember box was ticked.
    expected[0] = "true" + B + std::to_string(g.width()) + B + std::to_string(g.height()) + B +
                  std::to_string(g.left()) + B + std::to_string(g.top());
    // The window has one set of header controls for seven weekday records, 10 to 16, and OK writes
    // the same values to each.
    for (int k = 10; k <= 16; ++k)
        expected[static_cast<std::size_t>(k - 1)] = header(true, "0-0-250", fontName, 16);
    EXPECT_EQ(readFile(prefsPath()), UserPrefsFile::encode(expected));

    // Applied to the calendar window, and the month laid out again from Monday.
    for (std::size_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(window->grid().WeekDay[i].TextColor, QColor(0, 0, 250)) << i;
        EXPECT_EQ(window->grid().WeekDay[i].TextSize, 16);
        EXPECT_EQ(window->grid().WeekDay[i].font, fontName);
    }
    EXPECT_EQ(window->grid().WeekDay[1].Text.substr(0, 3), "Mon");
    EXPECT_EQ(window->grid().Horz[3].color, QColor(200, 0, 0));
    EXPECT_TRUE(window->monthPageStyle().hasBackColor);
    EXPECT_EQ(window->monthPageStyle().backColor, QColor(1, 2, 3));
    const MonthGrid& grid = window->grid();
    // startdate is the cell of the month's first day, and the cells before it show the previous
    // month. With weeks from Monday, Saturday 1 June falls in cell 6, so cell 1 is 27 May.
    EXPECT_EQ(grid.StaticText1[static_cast<std::size_t>(grid.startdate)].TextColor, QColor(0, 90, 0));
    EXPECT_EQ(window->grid().StaticText1[static_cast<std::size_t>(window->grid().startdate)].TextSize, 14);
    EXPECT_EQ(window->grid().StaticText1[1].TextColor, QColor(171, 205, 239)); // May's last days
    EXPECT_EQ(window->grid().startdate, 6); // 1 June 2024, a Saturday, in a week from Monday
    EXPECT_TRUE(app().prefs.dateInfoViewerIsEnabled);
}

// Checks the limits applied on OK, which are stricter than the rule for leaving a field, and what
// is stored for a colour that was picked but switched off.
TEST_F(PreferencesTest, SizesAndSwitchedOffColoursOnOk)
{
    struct Row { const char* daySize; const char* headerSize; int day; int header; };
    // A day size below 8 or left empty becomes 10, and a header size below 9 becomes 12. So "7"
    // with "9" gives 10 and 9, while "8" with "99" is kept as typed.
    for (const Row r : {Row{"", "8", 10, 12}, Row{"7", "9", 10, 9}, Row{"8", "99", 8, 99}}) {
        OptionWin& w = openPreferences();
        w.FontSizeField->setText(QString::fromLatin1(r.daySize));
        w.WeekDayFontEdit->setText(QString::fromLatin1(r.headerSize));
        fake().colorAnswers = {QColor(5, 5, 5), QColor(6, 6, 6), QColor(7, 7, 7)};
        click(w.AllWeekDayColor);
        click(w.AllfontColor);
        click(w.AllPrevNextFontColor);
        // Must follow the picks, since each of them ticks its own switch.
        for (QCheckBox* box : {w.WeekdayColorSwitch, w.FontColorSwitch, w.prevNextFontColorSwitch})
            box->setChecked(false);
        w.OkButton_Action();
        flushDeletes();
        const std::vector<std::string> records = savedRecords();
        EXPECT_EQ(records[1], std::to_string(r.day)) << r.daySize;
        // Switched off: the headers keep the picked colour unused, the day text goes black and
        // the neighbouring days take the design colour.
        EXPECT_EQ(records[9], header(false, "5-5-5", "System", r.header));
        // Comparing record 16 with record 10 checks the last weekday header against the first.
        EXPECT_EQ(records[15], records[9]);
        EXPECT_EQ(records[3], "0-0-0");
        EXPECT_EQ(records[27], "false" + B + "75778A" + B + "0");
        // The header is drawn black although its record still holds the picked 5-5-5.
        EXPECT_EQ(window->grid().WeekDay[4].TextColor, QColor(0, 0, 0));
    }
}

// OK lays the month out again from its file, so entries that exist only in the window must be
// saved first or they would be lost.
TEST_F(PreferencesTest, OkKeepsUnsavedEntriesOfTheShownMonth)
{
    dayText(3) = "3\nfrom Edit Special";
    openPreferences().OkButton_Action();
    EXPECT_EQ(dayText(3), "3\nfrom Edit Special");
    EXPECT_NE(readFile(monthPath("June 2024.tib")).find("from Edit Special"), std::string::npos);

    // When that save fails the month is not reloaded over the unsaved entry.
    std::filesystem::remove(monthPath("June 2024.tib"));
    // A directory with the file's name makes the save fail. The file has to be removed first, or
    // the directory could not be created.
    std::filesystem::create_directory(monthPath("June 2024.tib"));
    dayText(4) = "4\nnot saved";
    // Emptied so that a message found afterwards can only come from this OK.
    fake().messages.clear();
    openPreferences().OkButton_Action();
    EXPECT_FALSE(fake().messages.empty());
    EXPECT_EQ(dayText(4), "4\nnot saved");
}

// Covers two cases in which OK can do only part of its work: the preferences file cannot be
// written, or there is no calendar window to update.
TEST_F(PreferencesTest, FailuresAndNoCalendarWindow)
{
    // A preferences file that cannot be written is reported; the window still closes and the
    // new values stay in effect.
    const std::filesystem::path path = prefsPath();
    // Returns an error for the preferences file alone. Zero means no fault, so other files are
    // still written normally.
    fileFaults::setWriteFault([path](const std::filesystem::path& p) { return p == path ? ENOSPC : 0; });
    OptionWin& w = openPreferences();
    w.FontSizeField->setText(QStringLiteral("20"));
    w.OkButton_Action();
    flushDeletes();
    // The fault stays in force until reset, and the second half of the test needs the preferences
    // file to be writable.
    fileFaults::reset();
    // An ASSERT, because the next check reads messages[0] and must not run on an empty list.
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_TRUE(fake().messages[0].starts_with("Unable to access file -->Anna Prefs.prf: ")) << fake().messages[0];
    EXPECT_EQ(OptionWin::existing(), nullptr);
    EXPECT_EQ(app().prefs.currentFontSize, 20);
    // With the old file gone, the records read at the end can only come from the second OK.
    std::filesystem::remove(prefsPath());

    // With the calendar window closed, OK changes the preferences and their file only.
    delete window;
    fake().messages.clear();
    OptionWin& again = openPreferences();
    again.FontSizeField->setText(QStringLiteral("30"));
    again.OkButton_Action();
    flushDeletes();
    EXPECT_EQ(app().existingCalWindow(), nullptr);
    EXPECT_EQ(app().prefs.currentFontSize, 30);
    EXPECT_EQ(savedRecords()[1], "30");
    EXPECT_TRUE(fake().messages.empty());
}

// Both windows save the preferences on OK; with the calendar window closed there is no window
// to take a size and place from, so the remembered ones stay as the file holds them.
TEST_F(PreferencesTest, OkWithTheCalendarWindowClosedKeepsTheRememberedPlace)
{
    // Begins with the separator, so putting "true" or "false" in front gives a complete record 1:
    // flag, 700, 500, 100, 120.
    const std::string remembered = B + "700" + B + "500" + B + "100" + B + "120";
    const struct {
        const char* name;
        std::function<void()> openAndOk;
        std::string record1;
    } rows[] = {
        {"Preferences", [this] { openPreferences().OkButton_Action(); }, "true" + remembered},
        {"Preferences, remembering switched off",
         [this] {
             OptionWin& w = openPreferences();
             w.RemWin->setChecked(false);
             w.OkButton_Action();
         },
         "false" + remembered},
        {"Edit Flag Colors",
         [] {
             app()._EditEditFlagColors_Action();
             UserColorWindow::existing()->okButton_Action();
         },
         "true" + remembered},
    };
    delete window;
    window = nullptr;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<std::string> records = savedRecords();
        // Each row starts from the same state in the file and in memory. Otherwise the "false"
        // left by the second row would carry over into the third.
        records[0] = "true" + remembered;
        writeFile(prefsPath(), UserPrefsFile::encode(records));
        app().prefs.rememberWinSize = true;
        r.openAndOk();
        flushDeletes();
        EXPECT_EQ(savedRecords()[0], r.record1);
        EXPECT_EQ(app().existingCalWindow(), nullptr);
    }
}

// The size fields limit what is typed to two digits; a size the file holds is shown and kept
// whole (the calendar window applies sizes up to 144).
TEST_F(PreferencesTest, LoadedSizesAreShownAndKeptWhole)
{
    struct Row { int day; int header; };
    // Three digits are more than can be typed, so these values show that loading and saving do not
    // cut a size down: 144 must not become 14.
    for (const Row r : {Row{100, 120}, Row{144, 101}, Row{9, 12}}) {
        SCOPED_TRACE(r.day);
        app().prefs.currentFontSize = r.day;
        app().prefs.WeekDayHeaderFontSize[0] = r.header;
        OptionWin& w = openPreferences();
        EXPECT_EQ(w.FontSizeField->text().toStdString(), std::to_string(r.day));
        EXPECT_EQ(w.WeekDayFontEdit->text().toStdString(), std::to_string(r.header));
        w.OkButton_Action();
        flushDeletes();
        const std::vector<std::string> records = savedRecords();
        EXPECT_EQ(records[1], std::to_string(r.day));
        // Fields count from 1 here, so 4 is the size at the end of the header record.
        EXPECT_EQ(text::nthField(records[9], B, 4), std::to_string(r.header));
    }
    OptionWin& w = openPreferences();
    w.FontSizeField->clear();
    QTest::keyClicks(w.FontSizeField, "1234");
    EXPECT_EQ(w.FontSizeField->text(), "12");
}

// Preferences and Edit Flag Colors open centred over the calendar window, kept on its screen.
TEST_F(PreferencesTest, WindowsOpenCentredOverTheCalendarWindow)
{
    // Both openers return a QWidget pointer, so one loop can measure and delete either window.
    const auto openFlagColours = [] {
        app()._EditEditFlagColors_Action();
        return static_cast<QWidget*>(UserColorWindow::existing());
    };
    const auto openOptions = [this] { return static_cast<QWidget*>(&openPreferences()); };
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        QPoint contentAt;
    } rows[] = {
        {"Preferences", openOptions, QPoint(330, 250)},
        {"Preferences, calendar at the top left", openOptions, QPoint(0, 0)},
        {"Edit Flag Colors", openFlagColours, QPoint(380, 280)},
        {"Edit Flag Colors, calendar at the top left", openFlagColours, QPoint(0, 0)},
    };
    const QRect screen = window->screen()->availableGeometry();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        window->setContentSize(400, 300);
        window->setContentPosition(r.contentAt.x(), r.contentAt.y());
        QWidget* dialog = r.open();
        // Lets the window be shown and placed before its frame is measured.
        QCoreApplication::processEvents();
        QRect expected(QPoint(), dialog->frameGeometry().size());
        expected.moveCenter(window->frameGeometry().center());
        // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 a 600
        // wide window can start at 1320 at most, and one centred on x 200 would start at -100 and
        // is moved to 0. std::clamp needs the lower limit not to exceed the upper, so the window
        // must fit the screen.
        expected.moveLeft(std::clamp(expected.left(), screen.left(), screen.right() + 1 - expected.width()));
        expected.moveTop(std::clamp(expected.top(), screen.top(), screen.bottom() + 1 - expected.height()));
        const QPoint off = dialog->frameGeometry().topLeft() - expected.topLeft();
        // A difference of up to 3 pixels each way is accepted. EXPECT lets the loop go on after a
        // failure, so the window is still deleted below.
        EXPECT_TRUE(std::abs(off.x()) <= 3 && std::abs(off.y()) <= 3)
            << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y() << " not " << expected.x() << ","
            << expected.y();
        // Neither OK nor the close box was used, so the window is deleted here and the next row
        // opens a new one.
        delete dialog;
        flushDeletes();
    }
}
