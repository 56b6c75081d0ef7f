/*
 * Drives the translations window through its fields and checks what its close does to the names in
 * effect, Translations.txt, the month files and the messages. Most tests go through rename, which
 * opens the window, sets fields and closes it; the rest hold the window open to type keys or
 * switch tabs. Month and weekday numbers start at 1, with Sunday as weekday 1, while the field
 * arrays start at 0. A rename also decides which month file the open calendar reads and writes, so
 * the order of edits, saves and renames matters in these tests.
 */
#include <cerrno>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "controls/no_space_field.h"
#include "controls/menu_items.h"
#include "framework/menu_registry.h"
#include "calendar/month_file.h"
#include "settings_fixture.h"

namespace {

class TranslationsTest : public SettingsTest {
protected:
    TranslationsWindow& openTranslations()
    {
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference. The next line still relies on the command having made the
        // window.
        EXPECT_TRUE(menus::trigger(cmd::FileTranslations));
        return *TranslationsWindow::existing();
    }
    // The window's fields set to the given names and closed (which applies them).
    void rename(const std::vector<std::pair<int, std::string>>& months,
                const std::vector<std::pair<int, std::string>>& weekDays = {})
    {
        TranslationsWindow& w = openTranslations();
        // setText replaces the whole name without key events, so names that typing would not let
        // through reach the check made at the close.
        for (const auto& [m, name] : months)
            w.monthTranslateField[static_cast<std::size_t>(m - 1)]->setText(QString::fromStdString(name));
        for (const auto& [d, name] : weekDays)
            w.transField[static_cast<std::size_t>(d - 1)]->setText(QString::fromStdString(name));
        w.close();
        // Runs the deferred deletes, so that the closed window is gone before the test goes on or
        // opens it again.
        flushDeletes();
    }
    std::filesystem::path translationsPath() const { return dataFolderPath() / "Translations.txt"; }
};

} // namespace

TEST_F(TranslationsTest, ClosingWritesTheFileAndAppliesTheNames)
{
    TranslationsWindow& w = openTranslations();
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.TabPanel1->currentIndex(), 0);
    EXPECT_EQ(w.transField[0]->text(), "Sunday");
    EXPECT_EQ(w.monthTranslateField[11]->text(), "December");
    EXPECT_TRUE(w.OKButton->isHidden());
    w.transField[1]->setText(QStringLiteral("Lundi"));
    w.transField[0]->setText(QStringLiteral("Dimanche matin"));
    w.TabPanel1->setCurrentIndex(1);
    w.monthTranslateField[5]->setText(QStringLiteral("Juin"));
    w.monthTranslateField[6]->clear();
    // These keys pass through the field one at a time. The space and the semicolon are each
    // refused with a beep, which leaves "Juillet" and a count of two.
    w.monthTranslateField[6]->setFocus();
    QTest::keyClicks(w.monthTranslateField[6], "Juil let;");
    EXPECT_EQ(w.monthTranslateField[6]->text(), "Juillet");
    EXPECT_EQ(fake().beeps, 2);
    // Returning to a tab fills it again from the names in effect.
    w.TabPanel1->setCurrentIndex(0);
    // Lundi had been typed but not applied, so the refill has dropped it and both weekday names
    // are entered again. The month tab is not returned to, so its two new names last until the
    // close.
    EXPECT_EQ(w.transField[1]->text(), "Monday");
    w.transField[1]->setText(QStringLiteral("Lundi"));
    w.transField[0]->setText(QStringLiteral("Dimanche matin"));
    w.close();
    flushDeletes();

    // Weekdays come first, from Sunday, then the months. A semicolon follows every name, the last
    // one included, and a single carriage return parts the two lines.
    EXPECT_EQ(readFile(translationsPath()),
              "Dimanche matin;Lundi;Tuesday;Wednesday;Thursday;Friday;Saturday;\r"
              "January;February;March;April;May;Juin;Juillet;August;September;October;November;December;");
    const CalendarClass& date = *app().calendar.date;
    EXPECT_EQ(date.convertMonthToString(6), "Juin");
    EXPECT_EQ(date.convertDayOfWeekToString(1), "Dimanche matin");
    // The calendar window that is already open takes the new names too, in its title and in its
    // weekday headings.
    EXPECT_EQ(window->grid().monthTitle(), "Juin 2024");
    EXPECT_EQ(window->grid().WeekDay[2].Text.substr(0, 3), "Lun");
    EXPECT_TRUE(fake().messages.empty());

    // The next start reads the names back, whichever line end the file uses.
    for (const std::string lineEnd : {"\r", "\n", "\r\n"}) {
        std::string bytes = readFile(translationsPath());
        bytes.replace(bytes.find('\r'), 1, lineEnd);
        writeFile(translationsPath(), bytes + lineEnd);
        // The new application object has none of the names set above, so what it returns after
        // Event_Open has come from the file.
        resetApp();
        app().Event_Open();
        EXPECT_EQ(app().calendar.date->convertMonthToString(7), "Juillet");
        EXPECT_EQ(app().calendar.date->convertDayOfWeekToString(2), "Lundi");
        closeAll();
    }
}

TEST_F(TranslationsTest, ARenamedMonthIsFoundAgainUnderItsRestoredName)
{
    // This changes the cell on the grid only; no save is called here, so the file checked below
    // was written by the rename.
    dayText(10) = "10\nsaved under June";
    rename({{6, "Juin"}});
    // Saved under the old name before the rename; nothing under the new one yet, so the cells stay.
    EXPECT_NE(readFile(monthPath("June 2024.tib")).find("saved under June"), std::string::npos);
    EXPECT_EQ(dayText(10), "10\nsaved under June");
    // Written after the rename, so this entry goes into the Juin file and the June file never
    // holds it.
    dayText(11) = "11\nwritten as Juin";
    ASSERT_TRUE(window->saveShownMonth());
    EXPECT_TRUE(std::filesystem::exists(monthPath("Juin 2024.tib")));

    // Each name finds the file saved under it.
    rename({{6, "June"}});
    EXPECT_EQ(dayText(10), "10\nsaved under June");
    // Day 11 has lost its text because the cells were loaded from the June file. Had the rename
    // kept the cells as the first one did, the entry would still be here.
    EXPECT_EQ(dayText(11).find("written as Juin"), std::string::npos);
    rename({{6, "Juin"}});
    EXPECT_EQ(dayText(11), "11\nwritten as Juin");
}

TEST_F(TranslationsTest, NamesThatCannotBeUsedKeepTheNameInEffect)
{
    // The text is within the 200 characters that a month field lets a user type, but its 232 bytes
    // are over the limit of 230, so this row shows that bytes are counted and not characters.
    std::string tooLong;
    for (int i = 0; i < 116; ++i)
        tooLong += "\xC3\xA9"; // 116 characters, 232 bytes
    // April asks for a name that May still has. September is the one good name among the bad ones
    // and must be taken in spite of them.
    rename({{3, ""}, {4, "May"}, {8, tooLong}, {9, "Septembre"}}, {{3, "Tue\tsday"}});
    // Weekday refusals come before month refusals, and the months follow in calendar order.
    // September has no message.
    EXPECT_EQ(fake().messages,
              (std::vector<std::string>{
                  "The name typed for Tuesday was not taken: a weekday name cannot hold a control character.",
                  "The name typed for March (03) was not taken: a month name cannot be empty.",
                  "The name typed for April (04) was not taken: a month name must differ from every other "
                  "month's name.",
                  "The name typed for August (08) was not taken: a month name can be at most 230 bytes long.",
              }));
    const CalendarClass& date = *app().calendar.date;
    EXPECT_EQ(date.convertMonthToString(3), "March");
    EXPECT_EQ(date.convertMonthToString(4), "April");
    EXPECT_EQ(date.convertMonthToString(5), "May");
    EXPECT_EQ(date.convertMonthToString(9), "Septembre");
    EXPECT_EQ(date.convertMonthToString(8), "August");
    EXPECT_EQ(date.convertDayOfWeekToString(3), "Tuesday");
}

TEST_F(TranslationsTest, AFileThatCannotBeWrittenLeavesTheNamesInEffectAndSaysWhy)
{
    // A fault of 0 means that no error is injected: in that row the folder itself makes the write
    // fail.
    struct Row { const char* name; bool folderInTheWay; int fault; const char* reason; };
    for (const Row r : {Row{"a folder of that name", true, 0, "Is a directory"},
                        Row{"a full disk", false, ENOSPC, "No space left on device"}}) {
        SCOPED_TRACE(r.name);
        fake().messages.clear();
        if (r.folderInTheWay)
            std::filesystem::create_directory(translationsPath());
        const std::filesystem::path path = translationsPath();
        // The fault strikes this one path, so other files, such as the shown month's, can still be
        // written. The lambda holds copies of the path and the row.
        fileFaults::setWriteFault([path, r](const std::filesystem::path& p) { return p == path ? r.fault : 0; });
        rename({{6, "Juin"}});
        fileFaults::reset();
        // remove deletes an empty folder as well as a file, and a missing path is no error, so the
        // next row starts without either.
        std::filesystem::remove(translationsPath());
        EXPECT_EQ(fake().messages, std::vector<std::string>{std::string("Unable to access file -->Translations.txt: ") +
                                                            r.reason});
        // The names change only if the file could be written; otherwise the names in effect and
        // the file would differ until the next start.
        EXPECT_EQ(app().calendar.date->convertMonthToString(6), "June");
        EXPECT_EQ(window->grid().monthTitle(), "June 2024");
    }
}

// A translations file that was not taken at start (too large, or a name refused) is reported
// then; the close leaves it as it is rather than write the names in effect over it, and says so.
TEST_F(TranslationsTest, AFileNotTakenAtStartIsLeftAsItIs)
{
    const std::string english = "Sunday;Monday;Tuesday;Wednesday;Thursday;Friday;Saturday;\r"
                                "January;February;March;April;May;June;July;August;September;October;November;"
                                "December;";
    struct Row { const char* name; std::string bytes; const char* startMessage; };
    // The first row begins with good names, so its size alone is the reason for refusal. In the
    // last row the months end after Feb, so the third name is empty and the message is about
    // March.
    const Row rows[] = {
        {"over 1 MB", english + "\r" + std::string(kMaxSettingsFileBytes, 'x'),
         "Translations.txt is larger than 1 MB, so its names are not used and it is left as it is."},
        {"a Latin-1 month name", fixture("translations/latin1.txt"),
         "Translation imports failed. The name for February is refused: a month name must be UTF-8 text."},
        {"too few month names", "Sun;Mon;Tue;Wed;Thu;Fri;Sat;\rJan;Feb;",
         "Translation imports failed. The name for March is refused: a month name cannot be empty."},
    };
    // Kept under a name that is not UTF-8: never read as December, never written over.
    const std::string latin1Month = "Anna\xC2\xAE" "2026\xC2\xAE" "12\xC2\xAE" "3\xC2\xAE" "31\xC2\xAE\x01";
    // The literal is split after \xE9 because the c that follows is a hex digit and would be read
    // as part of the escape.
    writeFile(monthPath("D\xE9" "cembre 2026.tib"), latin1Month);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        delete TranslationsWindow::existing();
        closeAll();
        writeFile(translationsPath(), r.bytes);
        fake().messages.clear();
        resetApp().Event_Open();
        EXPECT_EQ(fake().messages, std::vector<std::string>{r.startMessage});
        // The window from SetUp or from the row before has been closed along with its application
        // object, so the member must point to the new one before showMonth and dayText use it.
        window = &openCalendar("Anna");
        showMonth(2026, 12);
        // Read here rather than written as a literal, so that the later check holds for whichever
        // weekday names the start left in effect.
        const std::string sunday = app().calendar.date->convertDayOfWeekToString(1);
        fake().messages.clear();

        rename({{6, "Juin"}}, {{1, "Dimanche matin"}});
        // One message covers both the month and the weekday typed, as the whole close is turned
        // down and not each name.
        EXPECT_EQ(fake().messages, std::vector<std::string>{
                                       "Translations.txt could not be used when Tibbet started, so it was left as it "
                                       "is: the names typed here are not taken."});
        // Comparing inside EXPECT_TRUE keeps a failure from printing the contents, which are over
        // 1 MB in the first row.
        EXPECT_TRUE(readFile(translationsPath()) == r.bytes) << "the file was written over";
        EXPECT_EQ(app().calendar.date->convertMonthToString(6), "June");
        EXPECT_EQ(app().calendar.date->convertDayOfWeekToString(1), sunday);

        dayText(1) = "1\nin December";
        ASSERT_TRUE(window->saveShownMonth());
        EXPECT_NE(readFile(monthPath("December 2026.tib")).find("in December"), std::string::npos);
        EXPECT_EQ(readFile(monthPath("D\xE9" "cembre 2026.tib")), latin1Month);
        // Removed so that the next row's December starts without this entry.
        std::filesystem::remove(monthPath("December 2026.tib"));
    }
}

// Names longer than their fields' limits (written by hand, or by another program) are shown and
// kept whole; the limits are for typing.
TEST_F(TranslationsTest, LoadedNamesLongerThanTheFieldsAreKeptWhole)
{
    CalendarClass& date = *app().calendar.date;
    // The lengths are 10 over the typing limits of 30 for a weekday and 200 for a month.
    const std::string sunday(40, 'S');
    const std::string june(210, 'J');
    ASSERT_TRUE(date.loadExtWeekNames(sunday + ";Mon;Tue;Wed;Thu;Fri;Sat;"));
    std::string months;
    // The other months become m1, m2 and so on, because a month name must differ from every other
    // month's.
    for (int m = 1; m <= 12; ++m)
        months += (m == 6 ? june : "m" + std::to_string(m)) + ";";
    ASSERT_TRUE(date.loadExtMonths(months));

    TranslationsWindow& w = openTranslations();
    EXPECT_EQ(w.transField[0]->text().toStdString(), sunday);
    EXPECT_EQ(w.monthTranslateField[5]->text().toStdString(), june);
    w.close();
    flushDeletes();
    EXPECT_EQ(date.convertDayOfWeekToString(1), sunday);
    EXPECT_EQ(date.convertMonthToString(6), june);
    EXPECT_NE(readFile(translationsPath()).find(sunday + ";Mon;"), std::string::npos);

    // Typing neither lengthens a long name nor makes a name longer than the limit.
    TranslationsWindow& again = openTranslations();
    struct Row { QLineEdit* field; int limit; int loaded; };
    for (const Row r : {Row{again.transField[0], 30, 40}, Row{again.monthTranslateField[5], 200, 210}}) {
        // The cursor goes to the end with nothing selected. A selection would be replaced by the
        // first key, and the long name would be lost.
        r.field->setFocus();
        r.field->end(false);
        QTest::keyClicks(r.field, "xyz");
        EXPECT_EQ(r.field->text().size(), r.loaded);
        r.field->clear();
        // Five keys more than the limit: 35 leave 30 characters in the weekday field, and 205
        // leave 200 in the month field.
        QTest::keyClicks(r.field, QString(r.limit + 5, QLatin1Char('a')));
        EXPECT_EQ(r.field->text().size(), r.limit);
    }
}

// Month files are found under their month's name, so a new name under which the calendar keeps
// another month's files would show that month's entries: the close says so, and still applies.
TEST_F(TranslationsTest, ANewNameOfAnotherMonthsFilesIsToldOf)
{
    // A month file's header alone: calendar name, year, month, first cell and number of days, with
    // no day entries after it. The month in the header can differ from the one in the file's name,
    // which is what the rows below rely on.
    const auto monthFile = [](int year, int month) {
        return "Anna\xC2\xAE" + std::to_string(year) + "\xC2\xAE" + std::to_string(month) +
               "\xC2\xAE" "1\xC2\xAE" "30\xC2\xAE\x01";
    };
    // The older form has year and month on lines of their own, and its file name has no .tib
    // ending.
    const auto legacyFile = [](int year, int month) {
        return std::to_string(year) + "\r" + std::to_string(month) + "\r";
    };
    struct File { const char* name; std::string bytes; };
    // An empty told means that the close must give no message at all.
    struct Row {
        const char* name;
        std::vector<std::pair<int, std::string>> renames;
        std::vector<File> files;
        std::vector<std::string> told;
    };
    // In the swap each month takes a name that the other gives up at the same close, so neither
    // counts as a duplicate. The files named Mai hold April, so they would be reported if a loose
    // match on the name were enough.
    const Row rows[] = {
        {"November and December swapped",
         {{11, "December"}, {12, "November"}},
         {{"November 2025.tib", monthFile(2025, 11)}, {"December 2026.tib", monthFile(2026, 12)}},
         {"Month files are found by their month's name, and these new names are those of another month's files:\n"
          "November (11) is now named \"December\", the name of the files kept for December (12).\n"
          "December (12) is now named \"November\", the name of the files kept for November (11)."}},
        {"a former name of April, in a legacy file",
         {{3, "Avril"}},
         {{"Avril 2019", legacyFile(2019, 4)}},
         {"Month files are found by their month's name, and these new names are those of another month's files:\n"
          "March (03) is now named \"Avril\", the name of the files kept for April (04)."}},
        {"the month's own files under a former name", {{6, "Juin"}}, {{"Juin 2020.tib", monthFile(2020, 6)}}, {}},
        {"names that only begin like a month file", {{5, "Mai"}},
         {{"Mai 2020 notes.tib", monthFile(2020, 4)}, {"Mai.tib", monthFile(2020, 4)}}, {}},
        {"a file that holds no month", {{5, "Mai"}}, {{"Mai 2021.tib", "not a month"}}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const File& f : r.files)
            writeFile(monthPath(f.name), f.bytes);
        fake().messages.clear();
        rename(r.renames);
        EXPECT_EQ(fake().messages, r.told);
        for (const auto& [m, name] : r.renames)
            EXPECT_EQ(app().calendar.date->convertMonthToString(m), name);
        // Puts back the English name of each month that a row renames, so the rows do not depend
        // on each other. Messages from this step are dropped by the clear in the next row.
        rename({{3, "March"}, {5, "May"}, {6, "June"}, {11, "November"}, {12, "December"}});
        for (const File& f : r.files)
            std::filesystem::remove(monthPath(f.name));
    }
}

TEST_F(TranslationsTest, QuitAppliesTheNamesBeforeTheShownMonthIsSaved)
{
    TranslationsWindow& w = openTranslations();
    w.monthTranslateField[5]->setText(QStringLiteral("Juin"));
    dayText(2) = "2\nat quit";
    // The translations window is still open here. If the month were saved before the names were
    // applied, the entry would land in "June 2024.tib".
    app().Event_Close();
    flushDeletes();
    EXPECT_EQ(TranslationsWindow::existing(), nullptr);
    EXPECT_NE(readFile(monthPath("Juin 2024.tib")).find("at quit"), std::string::npos);

    // With no calendar window the close makes none.
    TranslationsWindow& again = openTranslations();
    // The member dangles from here on; neither the rest of the test nor TearDown reads it.
    delete window;
    again.close();
    flushDeletes();
    EXPECT_EQ(app().existingCalWindow(), nullptr);
}
