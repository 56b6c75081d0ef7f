// "Save Now?": leaving a protected month file by a change of calendar (the dialog does not wait)
// and by quitting (it waits), saving under a chosen name or discarding.

#include <QLabel>
#include <QPushButton>

#include "app/gui_fixture.h"

namespace fs = std::filesystem;

// Checks the dialog that guards the month of a protected file, on both ways out of it.
// leaveProtected() opens such a file and triggers Change Calendar, which leaves the dialog on
// screen for the test to press its buttons directly. The quitting test meets the dialog inside
// Event_Close() instead, so its answer has to be queued in the fake before the call. Answers for
// the save dialog are queued beforehand in the same way.
class DiscardChangesTest : public GuiTest {
protected:
    // Leaves the protected state with Change Calendar; "Save Now?" is shown over the chooser.
    DiscardChanges& leaveProtected()
    {
        openProtected();
        // A function that returns a reference cannot use the ASSERT macros, which return without a
        // value, so failures here are only recorded.
        EXPECT_TRUE(menus::trigger(cmd::FileChangeUser));
        DiscardChanges* dialog = DiscardChanges::existing();
        EXPECT_TRUE(dialog);
        return *dialog;
    }

    static std::string shownMonthName()
    {
        return app().calendar.date->convertMonthToString() + " " + std::to_string(app().calendar.date->year);
    }
};

TEST_F(DiscardChangesTest, LeavingAProtectedFileShowsSaveNowOverTheChooser)
{
    DiscardChanges& dialog = leaveProtected();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Save Now?");
    EXPECT_EQ(dialog.StaticText1->text(),
              "Since this file is in a protected state it must be saved now, or it will be discarded.");
    EXPECT_EQ(app().calendar.user, kNoUser);
    ChooseUser* chooser = ChooseUser::existing();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->Info->text(), "Current Calendar:  None");
    // With no current calendar there is nothing for Cancel to go back to.
    EXPECT_FALSE(chooser->cancel->isEnabled());
    EXPECT_FALSE(chooser->quitButton->isVisibleTo(chooser));
    EXPECT_FALSE(app().calWindow().isVisible());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.PushButton2->click(); // Discard Changes
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(chooser->isVisible());
    // The fake records the dialogs that are waited for; there is none here, as this one was merely
    // shown.
    EXPECT_TRUE(fake().modalNames.empty());
}

TEST_F(DiscardChangesTest, SaveWritesTheShownMonthUnderTheChosenName)
{
    DiscardChanges& dialog = leaveProtected();
    const fs::path target = documents() / "Kept month.tib";
    fake().saveAnswers.push_back(target.string());
    dialog.PushButton1->click(); // Save
    EXPECT_EQ(fake().lastSaveSuggestion, shownMonthName());
    EXPECT_EQ(fake().lastFilter, "Calendar");
    ASSERT_TRUE(fs::is_regular_file(target));
    // The file must hold exactly what the hidden window's grid yields, so the month has to outlive
    // the change of calendar.
    EXPECT_EQ(readFile(target), app().calWindow().grid().convertToSavedFormat());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(ChooseUser::existing()->isVisible());
}

TEST_F(DiscardChangesTest, SaveDialogCancelledWritesNothingAndCloses)
{
    DiscardChanges& dialog = leaveProtected();
    const auto count = [this] { return std::distance(fs::directory_iterator(documents()), fs::directory_iterator()); };
    const auto before = count();
    fake().saveAnswers.push_back(std::nullopt);
    dialog.PushButton1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(count(), before);
}

TEST_F(DiscardChangesTest, AFailedSaveIsReportedAndTheDialogStays)
{
    DiscardChanges& dialog = leaveProtected();
    // A missing parent folder makes the write fail for root too, which a read-only folder would
    // not.
    const fs::path target = documents() / "no such folder" / "March.tib";
    fake().saveAnswers.push_back(target.string());
    dialog.PushButton1->click();
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("could not be saved. \"" + target.string() + "\""), std::string::npos)
        << fake().messages[0];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DiscardChangesTest, QuittingWaitsForTheAnswerThenRemovesTheTemporaryFolder)
{
    struct Case {
        const char* name;
        bool save;
    };
    for (const Case& c : {Case{"discard", false}, Case{"save", true}}) {
        SCOPED_TRACE(c.name);
        openProtected();
        const fs::path temp = dataFolderPath() / kProtectedUser;
        // A file inside makes sure that the removal copes with a folder that is not empty.
        writeFile(temp / "April 2009.tib", "autosaved");
        ASSERT_TRUE(fs::is_directory(temp));
        const fs::path target = documents() / (std::string(c.name) + ".tib");
        if (c.save)
            fake().saveAnswers.push_back(target.string());
        bool dialogShownWhileWaiting = false;
        // Runs inside Event_Close(), while the locals captured by reference are still alive. It
        // notes that the temporary folder exists while the question is open, then clicks a button.
        // The same code is returned for both buttons, so the outcome comes from the click alone.
        fake().modalAnswers.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<DiscardChanges&>(d);
            dialogShownWhileWaiting = fs::is_directory(temp);
            (c.save ? dialog.PushButton1 : dialog.PushButton2)->click();
            return int(QDialog::Rejected);
        });
        app().Event_Close();
        EXPECT_EQ(fake().modalNames, std::vector<std::string>{"DiscardChanges"});
        EXPECT_TRUE(dialogShownWhileWaiting);
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_EQ(fs::exists(target), c.save);
        EXPECT_EQ(ChooseUser::existing(), nullptr);
        flushDeletes();
        EXPECT_EQ(DiscardChanges::existing(), nullptr);
        closeAll();
        // The record would grow from round to round, and the check above expects exactly one
        // entry.
        fake().modalNames.clear();
    }
}
