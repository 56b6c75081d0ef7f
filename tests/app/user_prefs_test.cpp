/*
 * Checks how a calendar's preferences are read from its file, applied to the window and written
 * back. Most tests plant a file in the folder of calendar "Anna", open the calendar window, and
 * then compare the loaded preferences, the window and the saved bytes. The app, its window and the
 * recorded messages are shared state, so a test that goes through several files deletes the window
 * before it plants the next one. Records given to defaultsWith count from 1, while the vectors
 * that decode returns count from 0, so record 26 is r[25].
 */
#include <cerrno>
#include <cstring>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "calendar/user_prefs_file.h"
#include "framework/text.h"
#include "window/window_test.h"
#include "calendar/prefs_records.h"

namespace {

// Separates the fields inside one record. Records need no separator between them, since each
// begins with its own length.
const std::string B(1, '\x01');

// Writes each record as one length byte followed by its bytes, so {"ab", ""} becomes 02 61 62 00.
// A record may hold 255 bytes at most: 300 would wrap to 44 in the cast and shift every record
// after it.
std::string recordFile(const std::vector<std::string>& records)
{
    std::string bytes;
    for (const std::string& r : records)
        bytes += static_cast<char>(r.size()) + r;
    return bytes;
}

// Adds the file side to WindowTest: openWithPrefs puts chosen bytes on disk and opens the window
// on them, and saved returns what a save left on disk.
class UserPrefsTest : public WindowTest {
protected:
    // Opens calendar "Anna" whose preferences file holds `bytes`.
    CalWindow& openWithPrefs(const std::string& bytes, const std::string& fileName = "Anna Prefs.prf")
    {
        makeCalendar("Anna");
        // makeCalendar has already written a default file. Without the removal it would sit beside
        // a file planted under another name, and a test could not tell which of the two was read.
        std::filesystem::remove(prefsPath("Anna"));
        writeFile(dataFolderPath() / "Anna" / fileName, bytes);
        // Opening the window is what brings the file in, so the bytes must be on disk before this
        // call.
        return app().calWindow();
    }
    std::string saved()
    {
        // A failed expectation does not end the test, so after a failed save the line below
        // returns whatever the file held before.
        EXPECT_TRUE(app().savePrefs());
        return readFile(prefsPath("Anna"));
    }
};

} // namespace

TEST_F(UserPrefsTest, DefaultFileByteForByte)
{
    makeCalendar("Anna");
    // Making the calendar is enough to write the file; no window has been opened at this point.
    EXPECT_EQ(readFile(prefsPath("Anna")), fixture("user_prefs/default.prf"));
    EXPECT_TRUE(app().writeOrigPrefs(FolderItem(home() / "other.prf")));
    EXPECT_EQ(readFile(home() / "other.prf"), fixture("user_prefs/default.prf"));
}

TEST_F(UserPrefsTest, MissingFileIsWrittenAndRead)
{
    makeCalendar("Anna");
    std::filesystem::remove(prefsPath("Anna"));
    // With the file gone, opening the window has to write the defaults and load them as well.
    CalWindow& w = app().calWindow();
    EXPECT_EQ(readFile(prefsPath("Anna")), fixture("user_prefs/default.prf"));
    EXPECT_FALSE(app().prefs.rememberWinSize);
    EXPECT_EQ(w.contentGeometry(), QRect(8, 50, 625, 443)); // size and place untouched
    EXPECT_EQ(app().prefs.currentFont, "System");
    EXPECT_EQ(w.grid().StaticText1[9].font, "System");
    EXPECT_EQ(app().prefs.currentFontSize, 10);
    EXPECT_EQ(w.grid().WeekDay[4].TextSize, 12);
    EXPECT_EQ(w.grid().WeekDay[4].TextColor, QColor(0, 0, 0));
    // A flag colour is stored as a name, the separator and three decimal parts, whereas the colour
    // on the next line is six hex digits without a name.
    EXPECT_EQ(app().prefs.usersColors[3], "Yellow" + B + "255-255-0");
    EXPECT_EQ(app().prefs.prevNextFontColor, "75778A");
}

TEST_F(UserPrefsTest, FullFileReadAndSavedByteForByte)
{
    const std::string bytes = fixture("user_prefs/full.prf");
    CalWindow& w = openWithPrefs(bytes);
    App& a = app();
    EXPECT_TRUE(a.prefs.rememberWinSize);
    // The numbers differ from those in MissingFileIsWrittenAndRead (640 by 420 instead of 625 by
    // 443, text size 14 instead of 10), so a reader that fell back to the defaults would fail
    // here.
    EXPECT_EQ(w.contentGeometry(), QRect(60, 70, 640, 420));
    EXPECT_EQ(a.prefs.currentFontSize, 14);
    EXPECT_EQ(w.grid().StaticText1[1].font, "DejaVu Serif");
    EXPECT_TRUE(a.prefs.hasCurrentFontcolor);
    EXPECT_TRUE(w.monthPageStyle().backgroundHasPicture);
    EXPECT_TRUE(w.backdrop().isNull()); // the picture file does not exist
    EXPECT_EQ(w.grid().WeekDay[2].TextColor, QColor(200, 0, 0));
    EXPECT_EQ(w.grid().WeekDay[2].font, "DejaVu Sans");
    EXPECT_EQ(w.grid().WeekDay[3].TextColor, QColor(0, 0, 0)); // its switch is off
    EXPECT_EQ(a.prefs.WeekDayHeaderFontSize[2], 9);
    EXPECT_EQ(w.grid().WeekDay[6].TextSize, 20);
    EXPECT_EQ(w.grid().Horz[3].color, QColor(0, 0, 128));
    EXPECT_TRUE(w.monthPageStyle().hasBackColor);
    EXPECT_EQ(w.monthPageStyle().backColor, QColor(250, 240, 230));
    EXPECT_TRUE(a.prefs.backgroundPicAbility);
    EXPECT_EQ(a.prefs.usersColors[2], "Rot & Wei\xC3\x9F" + B + "255-0-0");
    EXPECT_TRUE(a.prefs.singleClickToEdit);
    EXPECT_TRUE(a.prefs.hasPrinted);
    EXPECT_EQ(a.prefs.userStartOfWeek, 2);
    EXPECT_FALSE(a.prefs.calWinIsMetal);
    EXPECT_TRUE(a.prefs.hasPrevNextFontColor);
    EXPECT_EQ(a.prefs.prevNextFontColor, "FF8800");
    EXPECT_EQ(a.prefs.prevNextFontID, 3);
    EXPECT_TRUE(a.prefs.dateInfoViewerIsEnabled);

    // An unchanged load and save must give back the same bytes, which also covers the fields that
    // no line above looks at.
    EXPECT_EQ(saved(), bytes);
}

TEST_F(UserPrefsTest, FileOfTwentyFiveRecords)
{
    App& a = app();
    // Set before the window opens, so that a value the file has no record for can be told from one
    // it supplied. The first day of the week, for example, is record 26, which a file of
    // twenty-five records lacks, so the 5 must still be there afterwards.
    a.prefs.userStartOfWeek = 5;
    a.prefs.calWinIsMetal = true;
    a.prefs.hasPrevNextFontColor = true;
    a.prefs.prevNextFontColor = "123456";
    a.prefs.prevNextFontID = 7;
    a.prefs.dateInfoViewerIsEnabled = true;
    openWithPrefs(fixture("user_prefs/records25.prf"));
    EXPECT_EQ(a.prefs.userStartOfWeek, 5);
    EXPECT_TRUE(a.prefs.calWinIsMetal);
    EXPECT_TRUE(a.prefs.hasPrevNextFontColor);
    // Unlike its neighbours, this value is not kept when its record is missing: "123456" gives way
    // to the default colour.
    EXPECT_EQ(a.prefs.prevNextFontColor, "75778A");
    EXPECT_EQ(a.prefs.prevNextFontID, 7);
    EXPECT_TRUE(a.prefs.dateInfoViewerIsEnabled);
    EXPECT_TRUE(a.prefs.hasPrinted); // record 25 is there
}

TEST_F(UserPrefsTest, TruncatedFileReadsTheMissingRecordsAsEmpty)
{
    CalWindow& w = openWithPrefs(fixture("user_prefs/truncated.prf"));
    App& a = app();
    EXPECT_EQ(w.contentGeometry().size(), QSize(640, 420)); // records before the cut count
    // The grid counts weekdays from 1 and the preference arrays from 0. WeekDay[2] is fed by
    // record 11, which lies before the cut, while WeekDayHeaderColor[2] below belongs to record
    // 12, which reads as empty.
    EXPECT_EQ(w.grid().WeekDay[2].TextColor, QColor(200, 0, 0));
    EXPECT_FALSE(a.prefs.WeekDayHeaderHasColor[2]);
    EXPECT_EQ(a.prefs.WeekDayHeaderColor[2], "");
    EXPECT_EQ(a.prefs.WeekDayHeaderFontSize[6], 12); // an empty size is applied as 12
    EXPECT_EQ(a.prefs.lineColor, "");
    EXPECT_EQ(w.grid().Vert[1].color, QColor(0, 0, 0));
    EXPECT_FALSE(w.monthPageStyle().hasBackColor);
    EXPECT_EQ(a.prefs.usersColors[0], "");
    // An empty first day falls back to 1. In FileOfTwentyFiveRecords the earlier value stays
    // instead, so a cut file and a short but whole one are treated differently.
    EXPECT_EQ(a.prefs.userStartOfWeek, 1);
    EXPECT_EQ(a.prefs.prevNextFontColor, "75778A");
    // Saving brings the file back to its full 29 records, however few were read.
    EXPECT_EQ(UserPrefsFile::decode(saved()).size(), 29u);
}

TEST_F(UserPrefsTest, LegacyFileReadAndSavedByteForByte)
{
    CalWindow& w = openWithPrefs(fixture("user_prefs/legacy.prf"));
    App& a = app();
    EXPECT_EQ(a.prefs.usersColors[1], "Blue" + B + "0-0-255");
    EXPECT_TRUE(a.prefs.rememberWinSize);
    EXPECT_EQ(w.contentGeometry().size(), QSize(700, 500));
    EXPECT_EQ(a.prefs.currentFont, "system");
    EXPECT_EQ(a.prefs.currentFontSize, 12);
    EXPECT_TRUE(a.prefs.autoDeleteSavedFiles);
    EXPECT_EQ(a.prefs.autoDeleteStartingFrom, "5 2004");
    // The result is compared with a fixture of its own, not with the bytes that were read.
    EXPECT_EQ(saved(), fixture("user_prefs/legacy_saved.prf"));
}

TEST_F(UserPrefsTest, TruncatedLegacyFileIsStillLegacy)
{
    CalWindow& w = openWithPrefs(fixture("user_prefs/legacy_truncated.prf"));
    App& a = app();
    EXPECT_EQ(a.prefs.usersColors[0], "Red" + B + "255-0-0");
    EXPECT_EQ(w.contentGeometry().size(), QSize(700, 500));
    EXPECT_EQ(a.prefs.currentFont, "system");
    // The size of 1 is kept as it stands, whereas OutOfRangeValues shows a 7 in a current file
    // being raised to 9.
    EXPECT_EQ(a.prefs.currentFontSize, 1); // the cut "12"
    // With record 11 lost there is neither a month nor a year: the unknown month gives -1, and
    // nothing follows the space.
    EXPECT_EQ(a.prefs.autoDeleteStartingFrom, "-1 ");
}

TEST_F(UserPrefsTest, LegacyAutoDeletionStart)
{
    // Record 11 holds a month name and a year, and the name is turned into its number: "May 2004"
    // becomes "5 2004". A name that is not known, such as "Mai", gives -1 with the year kept, and
    // the word "empty" passes through as it is.
    const struct {
        const char* record11;
        const char* expected;
    } rows[] = {{"May 2004", "5 2004"}, {"empty", "empty"}, {"Mai 2004", "-1 2004"}};
    for (const auto& r : rows) {
        // Only the last record differs between the rows, so a different result can come only from
        // the month text.
        openWithPrefs(recordFile({"Red" + B + "255-0-0", "", "", "", "0", "10", "10", "0", "12", "false", r.record11}));
        EXPECT_EQ(app().prefs.autoDeleteStartingFrom, r.expected);
        EXPECT_FALSE(app().prefs.rememberWinSize);
        EXPECT_FALSE(app().prefs.autoDeleteSavedFiles);
        // The next row needs a window that opens afresh and reads the new file, so this one has to
        // go first.
        delete app().existingCalWindow();
    }
}

TEST_F(UserPrefsTest, OutOfRangeValues)
{
    // The list depends on the fonts installed on the machine, so the expected name at the end is
    // taken from it and not written out.
    const QStringList families = QFontDatabase::families();
    // Each row replaces one record of the default set. Several pin both sides of a limit: a day
    // size of 7 becomes 9 while 8 stays, and a header size of 8 becomes 12 while 9 stays. Font
    // numbers outside the installed list, 0 and negative ones included, give "system".
    const struct {
        const char* name;
        std::vector<std::string> records;
        std::function<void(CalWindow&)> check;
    } rows[] = {
        {"day size 7 gives 9", defaultsWith({{2, "7"}}), [](CalWindow&) { EXPECT_EQ(app().prefs.currentFontSize, 9); }},
        {"day size 8 stays", defaultsWith({{2, "8"}}),
         [](CalWindow& w) { EXPECT_EQ(w.grid().StaticText1[3].TextSize, 8); }},
        {"header size 8 gives 12", defaultsWith({{12, "false" + B + "0-0-0" + B + "System" + B + "8"}}),
         [](CalWindow&) { EXPECT_EQ(app().prefs.WeekDayHeaderFontSize[2], 12); }},
        {"header size 9 stays", defaultsWith({{12, "false" + B + "0-0-0" + B + "System" + B + "9"}}),
         [](CalWindow&) { EXPECT_EQ(app().prefs.WeekDayHeaderFontSize[2], 9); }},
        {"font number 0", defaultsWith({{3, "0"}}), [](CalWindow&) { EXPECT_EQ(app().prefs.currentFont, "system"); }},
        {"font number past the list", defaultsWith({{3, "99999"}}),
         [](CalWindow&) { EXPECT_EQ(app().prefs.currentFont, "system"); }},
        {"negative font number", defaultsWith({{3, "-3"}}),
         [](CalWindow&) { EXPECT_EQ(app().prefs.currentFont, "system"); }},
        {"header font number past the list", defaultsWith({{10, "false" + B + "0-0-0" + B + "4711" + B + "12"}}),
         [](CalWindow& w) { EXPECT_EQ(w.grid().WeekDay[1].font, "system"); }},
        {"first day 0", defaultsWith({{26, "0"}}), [](CalWindow&) { EXPECT_EQ(app().prefs.userStartOfWeek, 1); }},
        {"first day 8", defaultsWith({{26, "8"}}), [](CalWindow&) { EXPECT_EQ(app().prefs.userStartOfWeek, 1); }},
        {"metal on", defaultsWith({{27, "true"}}), [](CalWindow&) { EXPECT_TRUE(app().prefs.calWinIsMetal); }},
        {"size only", defaultsWith({{1, "true" + B + "500" + B + "300"}}),
         [](CalWindow& w) { EXPECT_EQ(w.contentGeometry(), QRect(8, 50, 500, 300)); }},
        {"too small, far away", defaultsWith({{1, "true" + B + "20" + B + "10" + B + "-9000" + B + "9000"}}),
         [](CalWindow& w) {
             // The stored 20 by 10 is raised to the smallest size the window takes.
             EXPECT_EQ(w.contentGeometry().size(), QSize(320, 240));
             // Only bounds are checked for the place: -9000 must be brought back to 0 or more, and
             // 9000 to less than 600.
             EXPECT_GE(w.contentGeometry().left(), 0);
             EXPECT_LT(w.contentGeometry().top(), 600);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The window is opened to form the argument, so the file has been read by the time the
        // check runs, even in the rows that ignore the window and look at app().prefs alone.
        r.check(openWithPrefs(recordFile(r.records)));
        delete app().existingCalWindow();
    }
    // Font number 1 stands for families.at(1), the second family, so this part needs at least two
    // installed families and is passed over otherwise.
    if (families.size() > 1) {
        openWithPrefs(recordFile(defaultsWith({{3, "1"}})));
        EXPECT_EQ(app().prefs.currentFont, families.at(1).toStdString());
        EXPECT_EQ(UserPrefsFile::decode(saved())[2], families.at(1).toStdString()); // saved by name
    }
}

TEST_F(UserPrefsTest, FlagFalseLeavesTheWindowAlone)
{
    CalWindow& w = openWithPrefs(fixture("user_prefs/default.prf"));
    w.setContentSize(400, 300);
    // Turned on in memory only. Reading the file again must bring back its false and must not
    // touch the 400 by 300 set by hand.
    app().prefs.rememberWinSize = true;
    app().readPrefs();
    EXPECT_FALSE(app().prefs.rememberWinSize);
    EXPECT_EQ(w.contentGeometry().size(), QSize(400, 300));
}

TEST_F(UserPrefsTest, SavedValuesInTheirStoredForms)
{
    openWithPrefs(fixture("user_prefs/default.prf"));
    App& a = app();
    // Days run from 1 to 7, so 9 cannot be stored and is written as "1".
    a.prefs.userStartOfWeek = 9;
    a.prefs.calWinIsMetal = false;
    a.prefs.rememberWinSize = false;
    const std::vector<std::string> r = UserPrefsFile::decode(saved());
    EXPECT_EQ(r[25], "1");
    // This switch is written with a capital letter, while the one in the first record is in lower
    // case. The reader has to take both, as the last check of this test expects.
    EXPECT_EQ(r[26], "False");
    EXPECT_EQ(r[0], "false" + B + "625" + B + "443" + B + "8" + B + "50"); // always the whole geometry
    app().readPrefs();
    EXPECT_FALSE(a.prefs.calWinIsMetal);
}

TEST_F(UserPrefsTest, NoRecordLongerThan255Bytes)
{
    openWithPrefs(fixture("user_prefs/default.prf"));
    App& a = app();
    // The record comes to 4 + 1 + 1 + 300 + 4 = 310 bytes, too long for one length byte. A
    // shortened path would name another file, so the whole path is replaced by "Not_Set".
    a.prefs.backgroundPicPath = "true" + B + "/" + std::string(300, 'p') + ".png";
    std::string font;
    for (int i = 0; i < 200; ++i)
        font += "\xC3\xA9"; // "é": two bytes each
    a.prefs.currentFont = font;
    const std::string bytes = saved();
    // Two records are too long, yet the user is told only once.
    ASSERT_EQ(fake().messages.size(), 1u);
    const std::vector<std::string> r = UserPrefsFile::decode(bytes);
    ASSERT_EQ(r.size(), 29u);
    EXPECT_EQ(r[7], "true" + B + "Not_Set");
    // The 400 bytes are cut to 254 and not 255, because byte 255 would be the first half of a
    // character; 254 bytes are 127 whole ones.
    EXPECT_EQ(r[2], font.substr(0, 254)); // cut between two characters
    // Packing the decoded records again gives the same file, so no length byte wrapped and no
    // stray bytes follow the last record.
    EXPECT_EQ(recordFile(r), bytes);
}

TEST_F(UserPrefsTest, FirstFileWithoutExtensionStays)
{
    makeCalendar("Anna");
    std::filesystem::remove(prefsPath("Anna"));
    const std::string first = recordFile(defaultsWith({{2, "15"}}));
    writeFile(dataFolderPath() / "Anna" / "Anna Prefs", first);
    app().calWindow();
    // The 15 can only come from the file without an extension, as it is the one preferences file
    // in the folder. The save then goes to the .prf name and leaves the first file as it was.
    EXPECT_EQ(app().prefs.currentFontSize, 15);
    EXPECT_TRUE(app().savePrefs());
    EXPECT_TRUE(std::filesystem::exists(prefsPath("Anna")));
    EXPECT_EQ(readFile(dataFolderPath() / "Anna" / "Anna Prefs"), first);
}

TEST_F(UserPrefsTest, SavingIntoACalendarFolderThatHasGoneIsReported)
{
    makeCalendar("Anna");
    app().calWindow();
    EXPECT_TRUE(app().savePrefs());
    std::filesystem::remove_all(dataFolderPath() / "Anna");
    EXPECT_FALSE(app().savePrefs());
    // The failed save must not bring the folder back, or a calendar that was removed would
    // reappear with nothing but preferences in it.
    EXPECT_FALSE(std::filesystem::exists(dataFolderPath() / "Anna"));
    // Stops the test when there is no message, since the next line reads the first element.
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_TRUE(fake().messages[0].starts_with("Unable to access file -->Anna Prefs.prf: ")) << fake().messages[0];

    // With no calendar there is nothing to save to and nothing to tell.
    fake().messages.clear();
    app().calendar.user.clear();
    EXPECT_FALSE(app().savePrefs());
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(UserPrefsTest, FlagColoursStayWhenTheFileCannotBeRead)
{
    makeCalendar("Anna");
    app().calWindow();
    // A copy, not a reference, because both failed reads below work on the same array.
    const std::array<std::string, 6> colours = app().prefs.usersColors;
    const std::string before = readFile(prefsPath("Anna"));
    // Unreadable, and too large to be a preferences file.
    fileFaults::setReadFault([this](const std::filesystem::path& p) { return p == prefsPath("Anna") ? EACCES : 0; });
    app().readUsersColors();
    // From here the file can be opened again, so the second read fails for its size alone.
    fileFaults::reset();
    // The limit itself is added to a file that is not empty, so the result is over it whatever the
    // file held.
    writeFile(prefsPath("Anna"), before + std::string(kMaxSettingsFileBytes, '\0'));
    app().readUsersColors();
    EXPECT_EQ(app().prefs.usersColors, colours);
    EXPECT_EQ(app().prefs.usersColors[0], "Red" + B + "255-0-0");
    // Told once, with the first reason; nothing is written over it.
    EXPECT_EQ(fake().messages, std::vector<std::string>{"\"Anna Prefs.prf\" could not be read: Permission denied. What "
                                                        "it holds is not used, and before anything is saved in its "
                                                        "place it is kept beside under another name."});
    EXPECT_EQ(readFile(prefsPath("Anna")).size(), before.size() + kMaxSettingsFileBytes);
}

// A stored window size or text size may be anything: the window fits the screen and text sizes
// stop at 144. Nothing is written for it at start; the next save keeps the fitted values.
TEST_F(UserPrefsTest, AbsurdSizesAreFittedAndSavedFitted)
{
    // The fields are switch, colour, font and size. The colour is left empty, which is why two
    // separators stand side by side.
    const std::string header = "false" + B + B + "System" + B + "99999";
    // 2147483647 is the largest 32-bit int, so adding the top to the height before either is
    // limited would overflow.
    const std::string bytes = recordFile(defaultsWith({{1, "true" + B + "2147483647" + B + "2147483647" + B +
                                                           "-2147483647" + B + "2147483647"},
                                                       {2, "99999"},
                                                       {10, header},
                                                       {16, header}}));
    CalWindow& w = openWithPrefs(bytes);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect g = w.contentGeometry();
    // Compared with the screen the test runs on, since the fitted size depends on it.
    EXPECT_LE(g.width(), available.width());
    EXPECT_LE(g.height(), available.height());
    EXPECT_TRUE(available.intersects(g)) << g.x() << "," << g.y();
    EXPECT_EQ(app().prefs.currentFontSize, 144);
    EXPECT_EQ(w.grid().StaticText1[9].TextSize, 144);
    EXPECT_EQ(w.grid().WeekDay[1].TextSize, 144);
    EXPECT_EQ(w.grid().WeekDay[7].TextSize, 144);
    // Opening the window leaves the file alone; the fitted values reach it only with the save
    // below.
    EXPECT_EQ(readFile(prefsPath("Anna")), bytes);

    const std::vector<std::string> r = UserPrefsFile::decode(saved());
    EXPECT_EQ(r[0], "true" + B + std::to_string(g.width()) + B + std::to_string(g.height()) + B +
                        std::to_string(g.left()) + B + std::to_string(g.top()));
    EXPECT_EQ(r[1], "144");
    EXPECT_EQ(text::nthField(r[9], B, 4), "144");
}

// A save that fails says which file and, in the system's words, why.
TEST_F(UserPrefsTest, AFailedSaveGivesTheSystemsReason)
{
    makeCalendar("Anna");
    app().calWindow();
    const std::string before = readFile(prefsPath("Anna"));
    for (const int error : {ENOSPC, EACCES, EROFS}) {
        SCOPED_TRACE(error);
        fake().messages.clear();
        fileFaults::setWriteFault([error](const std::filesystem::path&) { return error; });
        // A changed value, so that a save which wrote anything despite the fault would show in the
        // file.
        app().prefs.currentFontSize = 20;
        EXPECT_FALSE(app().savePrefs());
        // Faults hold until they are reset, and one left in place would reach whatever is written
        // next.
        fileFaults::reset();
        EXPECT_EQ(fake().messages,
                  std::vector<std::string>{"Unable to access file -->Anna Prefs.prf: " + std::string(std::strerror(error))});
        // A failed save must leave the earlier file whole, neither emptied nor half written.
        EXPECT_EQ(readFile(prefsPath("Anna")), before);
    }
}
