// File Save As and File Open through the scripted file dialogs.

#include "calendar/file_types.h"
#include "month_fixture.h"

namespace {

// Runs the Save As and Open menu commands on a shown calendar and checks what reaches the disk and
// the grid. Tests queue the dialog's answer in the fake before they trigger the command: a path
// stands for a choice, nullopt for a cancel. Edits go straight into the grid's text through
// changeDay, so an edit found in a file afterwards was written by the command.
class FileCommands : public MonthWindowTest {
protected:
    void SetUp() override
    {
        MonthWindowTest::SetUp();
        app().state.HasStartedUp = true;
    }

    std::filesystem::path elsewhere(const std::string& name) const { return home() / "elsewhere" / name; }
};

} // namespace

TEST_F(FileCommands, SaveAsWritesTheShownMonthWhereverChosen)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    changeDay(w, 14, "pi & cake");
    w.grid().flag(14, "0-0-255");
    std::filesystem::create_directories(elsewhere(""));
    // Both passes use the same window and the same edit. The suggestion must still be March
    // 2009.tib on the second, whatever name the first was saved under.
    for (const std::string name : {"march backup.tib", "march backup"}) {
        SCOPED_TRACE(name);
        fake().saveAnswers.push_back(elsewhere(name).string());
        EXPECT_TRUE(menus::trigger(cmd::FileSave));
        EXPECT_EQ(fake().lastSaveSuggestion, "March 2009.tib");
        EXPECT_EQ(fake().lastFilter, "Calendar");
        const auto saved = readMonth(elsewhere(name));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->user, "Anna");
        EXPECT_EQ(saved->month, 3);
        // days counts from 0, so day 14 is days[13]. The text is the day number, a \r and the
        // entry, with the single & kept as it is.
        EXPECT_EQ(saved->days[13], (MonthFile::Day{"14\rpi & cake", true, "0-0-255"}));
        // A name without ".tib" is still known as a month file by its content.
        EXPECT_EQ(fileTypeOf(FolderItem(elsewhere(name))), FileTypes::pCalendar);
    }
    // Nothing went to the calendar's own folder.
    EXPECT_FALSE(std::filesystem::exists(monthPath("Anna", "March 2009.tib")));
}

TEST_F(FileCommands, CancellingSaveAsSavesToTheMonthsOwnFile)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    changeDay(w, 2, "kept");
    fake().saveAnswers.push_back(std::nullopt);
    EXPECT_TRUE(menus::trigger(cmd::FileSave));
    EXPECT_EQ(readMonth(monthPath("Anna", "March 2009.tib"))->days[1].text, "2\rkept");
}

TEST_F(FileCommands, OpenSavesFirstThenShowsTheChosenFileProtected)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    changeDay(w, 6, "saved before the open");
    // Saved with File Save As under a name without ".tib".
    writeFile(elsewhere("trip"), monthBytes("Anna", 2010, 7, {{4, "fireworks"}}, {4}));
    fake().openAnswers.push_back(elsewhere("trip").string());

    EXPECT_TRUE(menus::trigger(cmd::FileOpen));

    EXPECT_EQ(fake().lastFilter, "Calendar;text");
    // The "All files" choice matters here: "trip" has no extension, so the *.tib pattern alone
    // would not list it.
    EXPECT_EQ(fileDialogFilter("Calendar;text"), "Calendar (*.tib);;All files (*)");
    EXPECT_EQ(readMonth(monthPath("Anna", "March 2009.tib"))->days[5].text, "6\rsaved before the open");
    // The file names Anna as its user, yet the calendar must not go on under her name.
    EXPECT_EQ(app().calendar.user, kProtectedUser);
    EXPECT_EQ(shownMonth(), std::make_pair(7, 2010));
    EXPECT_EQ(entry(w, 4), "fireworks");
    EXPECT_TRUE(w.grid().flagCheck(4));
    ASSERT_FALSE(fake().messages.empty());
    EXPECT_EQ(fake().messages.back(), kProtectedMessage);
}

TEST_F(FileCommands, CancellingOpenChangesNothingBeyondTheSave)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    changeDay(w, 2, "saved before the dialog");
    fake().openAnswers.push_back(std::nullopt);
    EXPECT_TRUE(menus::trigger(cmd::FileOpen));
    EXPECT_EQ(app().calendar.user, "Anna");
    EXPECT_EQ(shownMonth(), std::make_pair(3, 2009));
    EXPECT_EQ(readMonth(monthPath("Anna", "March 2009.tib"))->days[1].text, "2\rsaved before the dialog");
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(FileCommands, OpenDoesNotLeaveAMonthWhoseSaveFailed)
{
    CalWindow& w = showCalendar("Anna", 2009, 3);
    // A folder standing at the month file's path makes the save fail, so the edit exists only in
    // the grid.
    std::filesystem::create_directories(monthPath("Anna", "March 2009.tib"));
    changeDay(w, 2, "only copy");
    EXPECT_TRUE(menus::trigger(cmd::FileOpen)); // no open dialog: the fake would fail the test
    EXPECT_EQ(app().calendar.user, "Anna");
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_TRUE(fake().messages[0].starts_with("March 2009 could not be saved."));
}

TEST_F(FileCommands, OpenInTheProtectedStateDoesNotSaveFirst)
{
    showCalendar("Anna", 2009, 3);
    writeFile(elsewhere("trip.tib"), monthBytes("Anna", 2010, 7, {}));
    app().Event_OpenDocument(FolderItem(elsewhere("trip.tib")));
    ASSERT_EQ(app().calendar.user, kProtectedUser);
    // Cancelling keeps July 2010 shown, so a file of that name in the protected user's folder
    // could only come from a save made before the dialog.
    fake().openAnswers.push_back(std::nullopt);
    EXPECT_TRUE(menus::trigger(cmd::FileOpen));
    EXPECT_FALSE(std::filesystem::exists(monthPath(kProtectedUser, "July 2010.tib")));
}
