// The calendar list, missing calendar folders, the protected open and quitting in each state.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/app.h"
#include "app/choose_user.h"
#include "app/discard_changes.h"
#include "calendar/user_prefs_file.h"
#include "support/fake_services.h"
#include "support/app_home.h"
#include "window/cal_window.h"

namespace fs = std::filesystem;

// Drives the application through files on disk: a test lays out calendar folders and preferences,
// sends an open, document or close event, then checks the current calendar, the data folder and
// the messages the fake services recorded. startWith must write the preferences before Event_Open,
// which takes the calendar to open from them; with no such file the chooser comes up instead. Two
// marker names recur: the one starting with "Not" is the protected state's temporary calendar, the
// one starting with "ot" means that no calendar is entered.
class Calendars : public AppHome {
protected:
    void SetUp() override
    {
        AppHome::SetUp();
        fs::create_directories(dataFolderPath());
    }
    void startWith(const std::string& calendar)
    {
        // The fields are parted by #&%, so "#&%1#&%Alice" splits into an empty field, "1" and the
        // calendar's name.
        writeFile(preferencesPath() / "Tibbet Prefs.pref", "#&%1#&%" + calendar);
        app().Event_Open();
    }
};

// Three of the refused names hold a sequence that the program's own files use as a separator:
// \x01, #&% and \xC2\xAE.
TEST_F(Calendars, ListSkipsFilesHiddenEntriesAndTheTemporaryFolder)
{
    // Folders whose names Add Calendar would refuse are no calendars either.
    for (const char* folder : {"Zoe", "Alice", "Not@$*&\xE2\x80\xA2", "ot@$*&\xE2\x80\xA2", ".hidden-folder",
                               "Al\x01ice", "a#&%b", "Caf\xC2\xAE", "HTML_Options.txt"})
        fs::create_directories(dataFolderPath() / folder);
    writeFile(dataFolderPath() / "Translations.txt", "");
    writeFile(dataFolderPath() / ".hidden", "Not@$*&\xE2\x80\xA2\n");
    // The result must be sorted, whatever order the directory gives. The "ot" name is listed like
    // an ordinary calendar, while the "Not" name is left out.
    EXPECT_EQ(app().getUserlist(), (std::vector<std::string>{"Alice", "Zoe", "ot@$*&\xE2\x80\xA2"}));
    // Listing the calendars must not create one as a side effect.
    EXPECT_FALSE(fs::exists(dataFolderPath() / "Default"));
}

// A calendar folder whose name is not UTF-8 (made by another program) is the calendar of that
// name, however it is reached: its month is saved into that folder, never into a new one.
TEST_F(Calendars, ACalendarNamedInLatin1IsSavedInItsOwnFolder)
{
    // \xE9 on its own is not valid UTF-8, so a conversion to text and back on the way to the disk
    // would change the name.
    const std::string name = "Caf\xE9";
    fs::create_directories(dataFolderPath() / name);
    for (const bool fromChooser : {false, true}) {
        SCOPED_TRACE(fromChooser ? "chosen in the list" : "the default calendar");
        resetApp();
        if (fromChooser) {
            // The first round left a preference file naming this calendar; with it in place the
            // calendar would open directly and no chooser would appear.
            fs::remove(preferencesPath() / "Tibbet Prefs.pref");
            app().Event_Open();
            ChooseUser& chooser = *ChooseUser::existing();
            ASSERT_EQ(chooser.userlist->count(), 1);
            chooser.userlist->setCurrentRow(0);
            chooser.OKButton_Action();
        } else {
            startWith(name);
        }
        EXPECT_EQ(app().calendar.user, name);
        CalWindow& w = app().calWindow();
        // startdate is the cell of the month's first day; a cell's text is the day number, a
        // carriage return and then the entry.
        w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate)].Text = "1\rsaved";
        fake().messages.clear();
        EXPECT_TRUE(w.saveShownMonth());
        EXPECT_TRUE(fake().messages.empty()) << fake().messages.front();
        const CalendarClass& date = *app().calendar.date;
        const fs::path month =
            dataFolderPath() / name / (date.convertMonthToString() + " " + std::to_string(date.year) + ".tib");
        EXPECT_NE(readFile(month).find("1\rsaved"), std::string::npos);
        // Finding the entry in the right file is not enough: a second folder under a converted
        // name would show up here as an extra entry.
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(dataFolderPath()))
            entries.push_back(e.path().filename().string());
        EXPECT_EQ(entries, std::vector<std::string>{name});
        // Both go before the next round, so that it cannot pick up this round's windows. After a
        // start from the preferences there may be no chooser, and deleting null does nothing.
        delete app().existingCalWindow();
        delete ChooseUser::existing();
    }
}

// No folder is made beforehand, so the open itself has to create it, with preferences that match
// the fixture byte for byte.
TEST_F(Calendars, OpeningAMissingCalendarMakesItsFolder)
{
    app().Event_Open();
    app().chooseUserStartUp("Carol");
    EXPECT_EQ(readFile(dataFolderPath() / "Carol" / "Carol Prefs.prf"), fixture("prefs/default_user_prefs"));
    EXPECT_TRUE(app().calWindow().isVisible());
}

TEST_F(Calendars, OpeningACalendarLoadsItsMonthFileElseItsLegacyFile)
{
    app().Event_Open();
    const int year = app().calendar.date->year;
    const int month = app().calendar.date->month;
    // Both files share this base name: the legacy file is called exactly that, for example "March
    // 2009", and the month file adds ".tib".
    const std::string name = app().calendar.date->convertMonthToString() + " " + std::to_string(year);
    const fs::path folder = dataFolderPath() / "Carol";
    writeFile(folder / name, std::to_string(year) + "\r" + std::to_string(month) + "\r1\rfrom the legacy file\r");
    app().chooseUserStartUp("Carol");
    // The legacy text lands in cell 1, whichever weekday the month begins on; the month file's
    // first day goes to the startdate cell instead.
    EXPECT_EQ(app().calWindow().grid().StaticText1[1].Text, "1\rfrom the legacy file\r");

    // The literals are split because a hex escape takes in all the hex digits after it: \xAE
    // followed directly by 31 would be read as one oversized escape.
    writeFile(folder / (name + ".tib"), "Carol\xC2\xAE" + std::to_string(year) + "\xC2\xAE" + std::to_string(month) +
                                            "\xC2\xAE" "1\xC2\xAE" "31\xC2\xAE\x01" "1\rfrom the month file\x01" "false\x01\x01");
    // The legacy file is still in the folder, so this second open shows that the month file wins
    // when both exist.
    app().chooseUserStartUp("Carol");
    CalWindow& w = app().calWindow();
    EXPECT_EQ(w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate)].Text, "1\rfrom the month file");
    EXPECT_EQ(w.grid().StaticText1[1].Text.find("legacy"), std::string::npos);
}

TEST_F(Calendars, ProtectedOpenUsesAnEmptiedHiddenTemporaryFolder)
{
    startWith("Alice");
    const fs::path temp = dataFolderPath() / "Not@$*&\xE2\x80\xA2";
    // A file left from an earlier protected open; it must be gone afterwards, or its month would
    // turn up in the newly opened calendar.
    writeFile(temp / "left over.tib", "old");
    // The document names Alice, the current calendar, yet lies outside the data folder; the open
    // must still switch to the temporary calendar.
    writeFile(home() / "elsewhere" / "March 2009.tib", "Alice\xC2\xAE" "2009\xC2\xAE" "3\xC2\xAE" "1\xC2\xAE" "31\xC2\xAE\x01");
    app().Event_OpenDocument(FolderItem(home() / "elsewhere" / "March 2009.tib"));

    EXPECT_EQ(app().calendar.user, "Not@$*&\xE2\x80\xA2");
    EXPECT_TRUE(app().state.HasStartedUp);
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_FALSE(fs::exists(temp / "left over.tib"));
    EXPECT_NE(readFile(dataFolderPath() / ".hidden").find("Not@$*&\xE2\x80\xA2\n"), std::string::npos);
    EXPECT_EQ(fake().messages.back(),
              "This file has been opened in a protected state.  To go back to your original user choose Change "
              "User from under the File menu");
    EXPECT_TRUE(app().calWindow().isVisible());
}

TEST_F(Calendars, FirstDocumentPressesTheChoosersOk)
{
    // The sole calendar, so it is the one selected when the chooser's OK is pressed.
    fs::create_directories(dataFolderPath() / "Alice");
    app().Event_Open();
    ASSERT_NE(ChooseUser::existing(), nullptr);
    writeFile(home() / "old prefs.prf", UserPrefsFile::encode({"Red\x01" "255-0-0", "Blue\x01" "0-0-255"}));
    app().Event_OpenDocument(FolderItem(home() / "old prefs.prf"));
    // The chooser's OK opened the selected calendar; the older preference file is refused.
    EXPECT_EQ(app().calendar.user, "Alice");
    EXPECT_EQ(ChooseUser::existing(), nullptr);
    EXPECT_EQ(fake().messages, std::vector<std::string>{"Preference files cannot be opened this way."});
    EXPECT_TRUE(app().state.HasStartedUp);
}

TEST_F(Calendars, QuittingInTheProtectedStateRemovesTheTemporaryFolder)
{
    startWith("Alice");
    writeFile(home() / "x.tib", "Alice\xC2\xAE" "2009\xC2\xAE" "3\xC2\xAE" "1\xC2\xAE" "31\xC2\xAE\x01");
    app().Event_OpenDocument(FolderItem(home() / "x.tib"));
    const fs::path temp = dataFolderPath() / "Not@$*&\xE2\x80\xA2";
    for (const char* name : {"a.tib", "b.tib", "c.tib", "d.tib"})
        writeFile(temp / name, "x");
    // Queued before Event_Close, which does not return until its dialog is answered. The cast to a
    // reference throws if a different dialog appears, so a wrong one cannot pass unnoticed.
    fake().modalAnswers.push_back([](QDialog& d) {
        dynamic_cast<DiscardChanges&>(d).PushButton2->click(); // Discard Changes
        return int(QDialog::Rejected);
    });
    app().Event_Close();
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::is_directory(dataFolderPath() / "Alice"));
}

TEST_F(Calendars, QuittingAfterTheProtectedStateRemovesOnlyAFolderThisRunMade)
{
    // A real calendar that happens to carry the marker's name is never deleted.
    fs::create_directories(dataFolderPath() / "ot@$*&\xE2\x80\xA2");
    // The test makes this folder itself, not the application, so the close has to leave it and its
    // month alone.
    writeFile(dataFolderPath() / "ot@$*&\xE2\x80\xA2" / "June 2020.tib", "keep");
    app().calendar.user = "ot@$*&\xE2\x80\xA2";
    app().Event_Close();
    EXPECT_TRUE(fs::exists(dataFolderPath() / "ot@$*&\xE2\x80\xA2" / "June 2020.tib"));

    resetApp();
    fs::remove_all(dataFolderPath() / "ot@$*&\xE2\x80\xA2");
    app().calendar.user = "ot@$*&\xE2\x80\xA2";
    // Here the application makes the folder for the missing calendar, in a fresh run, and so the
    // close may remove it.
    app().replaceMissingUser();
    ASSERT_TRUE(fs::is_directory(dataFolderPath() / "ot@$*&\xE2\x80\xA2"));
    app().Event_Close();
    EXPECT_FALSE(fs::exists(dataFolderPath() / "ot@$*&\xE2\x80\xA2"));
}

TEST_F(Calendars, ChangeCalendarFromTheProtectedStateEntersNoUser)
{
    startWith("Alice");
    writeFile(home() / "x.tib", "Alice\xC2\xAE" "2009\xC2\xAE" "3\xC2\xAE" "1\xC2\xAE" "31\xC2\xAE\x01");
    app().Event_OpenDocument(FolderItem(home() / "x.tib"));
    app().changeUserMenu();
    // The marker changes from the "Not" name to the "ot" name, which the chooser shows as "None";
    // with no calendar to go back to, Cancel is disabled.
    EXPECT_EQ(app().calendar.user, "ot@$*&\xE2\x80\xA2");
    ChooseUser* chooser = ChooseUser::existing();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->Info->text(), "Current Calendar:  None");
    EXPECT_FALSE(chooser->cancel->isEnabled());
    EXPECT_FALSE(app().calWindow().isVisible());
    // The temporary folder stays until the next protected open or the quit.
    EXPECT_TRUE(fs::is_directory(dataFolderPath() / "Not@$*&\xE2\x80\xA2"));
}

TEST_F(Calendars, ChangeCalendarKeepsTheCurrentOne)
{
    startWith("Alice");
    app().changeUserMenu();
    ChooseUser* chooser = ChooseUser::existing();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->Info->text(), "Current Calendar:  Alice");
    EXPECT_TRUE(chooser->cancel->isEnabled());
    // isVisibleTo asks whether the button would show within the chooser, so the answer does not
    // depend on the chooser itself being on screen.
    EXPECT_FALSE(chooser->quitButton->isVisibleTo(chooser));
    EXPECT_EQ(app().calendar.user, "Alice");
}
