// A month file handed in from outside: shown under the protected marker with its message, its
// saves kept inside the hidden temporary folder, and nothing opened that cannot be shown.

#include "app/choose_user.h"
#include "month_fixture.h"

namespace {

// Every test starts with start-up marked as done and a calendar for Alice on disk. Most then bring
// up Bob's as the one on show, so a leak into either folder can be noticed.
class ProtectedOpen : public MonthWindowTest {
protected:
    void SetUp() override
    {
        MonthWindowTest::SetUp();
        app().state.HasStartedUp = true;
        makeCalendar("Alice");
    }

    std::filesystem::path outside(const std::string& name) const { return home() / "outside" / name; }
    // The marker serves as a user name, so the temporary folder is that user's folder, with month
    // and preference files named as in a calendar's folder.
    std::filesystem::path tempFolder() const { return dataFolderPath() / kProtectedUser; }
};

} // namespace

TEST_F(ProtectedOpen, ShowsTheFileAndSavesOnlyIntoTheTemporaryFolder)
{
    CalWindow& w = showCalendar("Bob", 2024, 3);
    changeDay(w, 4, "not saved yet"); // as Edit Special leaves it
    // The file names an existing calendar; it still opens under the marker.
    const std::string bytes = monthBytes("Alice", 2009, 3, {{10, "trip"}}, {10});
    // The bytes are kept to compare with the file at the end of the test.
    writeFile(outside("holiday.tib"), bytes);

    app().Event_OpenDocument(FolderItem(outside("holiday.tib")));

    // Opening the document replaces the shown month, so Bob's pending change has to reach disk
    // first. Day 4 is days[3], and its stored text starts with the day number and a carriage
    // return.
    EXPECT_EQ(readMonth(monthPath("Bob", "March 2024.tib"))->days[3].text, "4\rnot saved yet");
    EXPECT_EQ(app().calendar.user, kProtectedUser);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(shownMonth(), std::make_pair(3, 2009));
    EXPECT_EQ(entry(w, 10), "trip");
    // startdate is the cell of day 1, so day 10 lies nine cells further on. It is red because the
    // file flags day 10.
    EXPECT_EQ(w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate + 9)].TextColor, QColor(255, 0, 0));
    EXPECT_EQ(fake().messages, std::vector<std::string>{kProtectedMessage});
    EXPECT_TRUE(std::filesystem::is_directory(tempFolder()));
    // File managers that honour a .hidden list leave out the names it holds.
    EXPECT_NE(readFile(dataFolderPath() / ".hidden").find(kProtectedUser), std::string::npos);

    changeDay(w, 10, "trip, changed");
    // Leaving a month writes it, so the Right key is enough to bring the change to disk without a
    // save command.
    QTest::keyClick(named<GridView>(w, "calendarGrid"), Qt::Key_Right);
    QTest::keyClick(named<GridView>(w, "calendarGrid"), Qt::Key_Up);

    EXPECT_EQ(readMonth(tempFolder() / "March 2009.tib")->days[9].text, "10\rtrip, changed");
    EXPECT_FALSE(std::filesystem::exists(tempFolder() / "April 2009.tib")); // nothing in it to keep
    // The file names Alice, yet her folder gains no month: the marker, not the name in the file,
    // decides where saves go.
    EXPECT_EQ(filesIn(dataFolderPath() / "Alice"), std::set<std::string>{"Alice Prefs.prf"});
    EXPECT_EQ(filesIn(dataFolderPath() / "Bob"), (std::set<std::string>{"Bob Prefs.prf", "March 2024.tib"}));
    EXPECT_EQ(readFile(outside("holiday.tib")), bytes);
    EXPECT_EQ(app().calendar.user, kProtectedUser);
}

TEST_F(ProtectedOpen, AFileFromInsideTheTemporaryFolderIsReadBeforeItIsEmptied)
{
    CalWindow& w = showCalendar("Bob", 2024, 3);
    writeFile(outside("first.tib"), monthBytes("Bob", 2009, 3, {}));
    app().Event_OpenDocument(FolderItem(outside("first.tib")));
    changeDay(w, 1, "written into the temporary folder");
    QTest::keyClick(named<GridView>(w, "calendarGrid"), Qt::Key_Right);
    // Without this file on disk the second open would have nothing to read, so the test stops here
    // if the key press did not save it.
    ASSERT_TRUE(std::filesystem::exists(tempFolder() / "March 2009.tib"));

    // A second protected open empties the folder again, without asking.
    fake().openAnswers.push_back((tempFolder() / "March 2009.tib").string());
    EXPECT_TRUE(menus::trigger(cmd::FileOpen));

    // The chosen file lies in the folder that this open empties, so its contents must be in memory
    // before the emptying. Emptying first would lose the month and its entry.
    EXPECT_EQ(shownMonth(), std::make_pair(3, 2009));
    EXPECT_EQ(entry(w, 1), "written into the temporary folder");
    // Only the marker's preferences, made again for its flag colours.
    EXPECT_EQ(filesIn(tempFolder()), std::set<std::string>{std::string(kProtectedUser) + " Prefs.prf"});
    EXPECT_EQ(fake().messages, (std::vector<std::string>{kProtectedMessage, kProtectedMessage}));
    EXPECT_TRUE(fake().modalNames.empty());
}

TEST_F(ProtectedOpen, ALegacyMonthFileOpensToo)
{
    CalWindow& w = showCalendar("Bob", 2024, 3);
    // The file has no extension, so it has to be recognised by its content. The checks ask just
    // for a month other than the one shown before.
    app().Event_OpenDocument(FolderItem(fixturePath("legacy_month_files/all_line_kinds")));
    EXPECT_EQ(app().calendar.user, kProtectedUser);
    EXPECT_EQ(fake().messages.back(), kProtectedMessage);
    EXPECT_NE(shownMonth(), std::make_pair(3, 2024));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ProtectedOpen, WhatCannotBeShownLeavesTheCalendarAsItWas)
{
    struct Row {
        const char* name;
        std::string fileName;
        std::string bytes;
        std::string message;
    };
    // The names are chosen so that an extension settles nothing: broken.tib has the right one and
    // is refused, while "notes" has none, like a legacy month file, and is refused too.
    const std::vector<Row> rows = {
        {"older preference file", "Old Prefs.prf", fixture("user_prefs/legacy.prf"),
         "Preference files cannot be opened this way."},
        {"plain text", "notes.txt", "shopping list\n", "\"notes.txt\" is not a Tibbet month file."},
        {"text without an extension", "notes", "shopping list\n", "\"notes\" is not a Tibbet month file."},
        {"broken month file", "broken.tib", fixture("month_files/bad/month_13.tib"),
         "\"broken.tib\" is not a Tibbet month file."},
        {"empty older month file", "empty", std::string(), "\"empty\" is not a Tibbet month file."},
    };
    CalWindow& w = showCalendar("Bob", 2024, 3);
    changeDay(w, 8, "stays");
    // One window serves all rows, with day 8 still unsaved, so damage done by one refused file
    // would also show in the rows after it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(outside(row.fileName), row.bytes);
        app().Event_OpenDocument(FolderItem(outside(row.fileName)));
        EXPECT_EQ(fake().messages.back(), row.message);
        EXPECT_EQ(app().calendar.user, "Bob");
        EXPECT_EQ(shownMonth(), std::make_pair(3, 2024));
        EXPECT_EQ(entry(w, 8), "stays");
    }
    // A folder where a file was expected cannot be read.
    std::filesystem::create_directories(outside("a folder"));
    app().Event_OpenDocument(FolderItem(outside("a folder")));
    // The reason matches the text Linux gives for EISDIR.
    EXPECT_EQ(fake().messages.back(), "\"a folder\" could not be read: Is a directory.");
    EXPECT_EQ(app().calendar.user, "Bob");
    // A file too large to be a month file is told so.
    writeFile(outside("huge.tib"), "");
    // One byte over the limit is the smallest size that must be refused. Growing an empty file
    // saves building that much data in memory.
    std::filesystem::resize_file(outside("huge.tib"), MonthFile::kMaxBytes + 1);
    app().Event_OpenDocument(FolderItem(outside("huge.tib")));
    EXPECT_EQ(fake().messages.back(), "\"huge.tib\" could not be read: it is larger than the 16 MB a month file may hold.");
    EXPECT_EQ(app().calendar.user, "Bob");
    // After all these refusals the temporary folder does not exist: a file must prove showable
    // before the folder is made.
    EXPECT_FALSE(std::filesystem::exists(tempFolder()));
}

TEST_F(ProtectedOpen, TheFirstDocumentOfARunPressesTheChoosersOk)
{
    app().state.HasStartedUp = false;
    ChooseUser::show(app().chooserContext()); // as a start without a default calendar leaves it
    writeFile(outside("march.tib"), monthBytes("Alice", 2009, 3, {{1, "first"}}));
    app().Event_OpenDocument(FolderItem(outside("march.tib")));
    // Qt carries out deleteLater from an event loop, and none runs here, so the pending deletions
    // are delivered by hand. Otherwise a chooser closed that way would still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app().state.HasStartedUp);
    EXPECT_EQ(ChooseUser::existing(), nullptr);
    EXPECT_EQ(app().calendar.user, kProtectedUser);
    EXPECT_EQ(entry(app().calWindow(), 1), "first");
    EXPECT_EQ(fake().messages.back(), kProtectedMessage);
}
