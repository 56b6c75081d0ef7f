#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "calendar/file_types.h"
#include "calendar/calendar_folders.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "framework/folder_item.h"
#include "support/fake_services.h"
#include "support/march_grid.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

const std::string A = "\xC2\xAE";
const std::string B = "\x01";

class MonthFileSave : public MarchGridTest<TempHome> {
protected:
    // March 2009 of Alice holds bytes that are no month, and the grid failed to open it.
    void openUnreadableMarch()
    {
        writeFile(marchFile(), "garbage that is no month");
        grid.initCalendar();
        EXPECT_FALSE(grid.openfile(FolderItem(marchFile())));
        fake().messages.clear();
    }
};

} // namespace

TEST_F(MonthFileSave, SavesTheShownMonthIntoTheCalendarsFolder)
{
    FolderItem chosen;
    EXPECT_TRUE(grid.save(&chosen));
    EXPECT_EQ(chosen.path(), marchFile());
    EXPECT_EQ(readFile(marchFile()), expectedMarch());
    EXPECT_EQ(grid.convertToSavedFormat(), expectedMarch());

    grid.StaticText1[8].Text = "2\rchanged";
    EXPECT_TRUE(grid.autosave());
    EXPECT_NE(readFile(marchFile()).find("2\rchanged" + B + "false"), std::string::npos);
    EXPECT_TRUE(fake().messages.empty());
}

// Stepping through months leaves the files of months that did not change as they are.
TEST_F(MonthFileSave, AutosaveWritesOnlyAMonthThatChanged)
{
    ASSERT_TRUE(grid.autosave());
    const auto inode = [this] {
        struct stat st {};
        EXPECT_EQ(::stat(marchFile().c_str(), &st), 0);
        return st.st_ino;
    };
    const auto written = inode();
    ASSERT_TRUE(grid.autosave());
    EXPECT_EQ(inode(), written);

    // A file changed behind the window's back is written over as before.
    writeFile(marchFile(), expectedMarch() + "x");
    ASSERT_TRUE(grid.autosave());
    EXPECT_EQ(readFile(marchFile()), expectedMarch());
    fs::remove(marchFile());
    ASSERT_TRUE(grid.autosave());
    EXPECT_EQ(readFile(marchFile()), expectedMarch());

    grid.StaticText1[9].Text = "3\rChanged";
    ASSERT_TRUE(grid.autosave());
    EXPECT_NE(readFile(marchFile()).find("3\rChanged"), std::string::npos);
    // Save As always writes.
    const auto before = inode();
    ASSERT_TRUE(grid.save());
    EXPECT_NE(inode(), before);
}

TEST_F(MonthFileSave, SaveAsWritesTheChosenFile)
{
    const fs::path elsewhere = home() / "backup" / "my march";
    fs::create_directories(elsewhere.parent_path());
    FolderItem chosen(elsewhere);
    EXPECT_TRUE(grid.save(&chosen));
    EXPECT_EQ(chosen.path(), elsewhere);
    EXPECT_EQ(readFile(elsewhere), expectedMarch());
    EXPECT_FALSE(fs::exists(marchFile()));
    // Without the extension the file is still known as a month by its content.
    EXPECT_EQ(fileTypeOf(chosen), "Calendar");
}

TEST_F(MonthFileSave, NothingIsWrittenWhilePrinting)
{
    grid.printingNow = true;
    FolderItem chosen;
    EXPECT_TRUE(grid.save(&chosen));
    EXPECT_TRUE(chosen.isNull());
    EXPECT_TRUE(grid.autosave());
    EXPECT_FALSE(fs::exists(marchFile()));
}

TEST_F(MonthFileSave, AutosaveWithoutAFolderFailsAndSaysWhich)
{
    fs::remove_all(dataFolderPath() / "Alice");
    EXPECT_FALSE(grid.autosave());
    EXPECT_FALSE(fs::exists(dataFolderPath() / "Alice"));
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_EQ(fake().messages[0].rfind("March 2009 could not be saved.", 0), 0u) << fake().messages[0];
}

TEST_F(MonthFileSave, FailedSaveKeepsTheOldFile)
{
    writeFile(marchFile(), "old month");
    // A month name too long for a file name makes the write fail.
    grid.calendar().date->monthNames[2] = std::string(300, 'M');
    EXPECT_FALSE(grid.autosave());
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find(std::string(300, 'M') + " 2009 could not be saved."), std::string::npos);

    grid.calendar().date->monthNames[2] = "March";
    // A folder that refuses the write, and a full disk.
    for (const int error : {EACCES, ENOSPC}) {
        fileFaults::setWriteFault([this, error](const fs::path& p) { return p == marchFile() ? error : 0; });
        EXPECT_FALSE(grid.autosave());
        EXPECT_NE(fake().messages.back().find(std::strerror(error)), std::string::npos) << fake().messages.back();
    }
    EXPECT_EQ(fake().messages.size(), 3u);
    EXPECT_EQ(readFile(marchFile()), "old month");
}

TEST_F(MonthFileSave, NoMonthIsWrittenThatCouldNotBeReadBack)
{
    writeFile(marchFile(), "old month");
    grid.StaticText1[9].Text = "3\r" + std::string(MonthFile::kMaxBytes, 'x');
    EXPECT_FALSE(grid.autosave());
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_TRUE(fake().messages[0].starts_with("March 2009 could not be saved.")) << fake().messages[0].substr(0, 80);
    EXPECT_EQ(readFile(marchFile()), "old month");
}

// A month file too large to be one of ours is a file that cannot be read: the user is told, and
// it is moved aside before its month is saved.
TEST_F(MonthFileSave, AnOversizedMonthFileIsTakenAsUnreadable)
{
    writeFile(marchFile(), "");
    fs::resize_file(marchFile(), MonthFile::kMaxBytes + 1);
    grid.initCalendar();
    EXPECT_FALSE(grid.openfile(FolderItem(marchFile())));
    EXPECT_EQ(fake().messages, std::vector<std::string>{"\"March 2009.tib\" could not be read."});
    ASSERT_TRUE(grid.autosave());
    EXPECT_EQ(fs::file_size(dataFolderPath() / "Alice" / "March 2009.tib.unreadable"), MonthFile::kMaxBytes + 1);
}

TEST_F(MonthFileSave, NamesThatAreNoFileNameAreRefused)
{
    grid.calendar().date->monthNames[2] = "../../March";
    EXPECT_FALSE(grid.autosave());
    EXPECT_FALSE(grid.save());
    EXPECT_EQ(fake().messages.size(), 2u);

    grid.calendar().date->monthNames[2] = "March";
    grid.calendar().user = "../Alice";
    EXPECT_FALSE(grid.save());
    EXPECT_EQ(fake().messages.size(), 3u);
    EXPECT_FALSE(fs::exists(documents() / "Alice"));
}

TEST_F(MonthFileSave, CellsHoldingSeparatorsCannotBreakTheFile)
{
    grid.StaticText1[9].Text = "3\rone\x01two";
    EXPECT_TRUE(grid.save());
    const auto m = MonthFile::decode(readFile(marchFile()));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->days.size(), 31u);
    EXPECT_EQ(m->days[2].text, "3\ronetwo");
    EXPECT_EQ(m->days[4].text, "5\rDentist && lunch");
}

TEST_F(MonthFileSave, AnUnreadableMonthFileIsKeptAsideNotOverwritten)
{
    const fs::path folder = dataFolderPath() / "Alice";
    openUnreadableMarch();
    ASSERT_TRUE(grid.autosave());
    EXPECT_EQ(readFile(folder / "March 2009.tib.unreadable"), "garbage that is no month");
    EXPECT_EQ(fake().messages.size(), 1u);
    // Once the month was saved, later saves write over it as usual.
    ASSERT_TRUE(grid.autosave());
    EXPECT_FALSE(fs::exists(folder / "March 2009.tib.unreadable 2"));
}

TEST_F(MonthFileSave, AnUnreadableMonthFileThatCannotBeMovedAsideIsNotWrittenOver)
{
    const fs::path folder = dataFolderPath() / "Alice";
    openUnreadableMarch();
    // Every name the file could be moved aside to is taken.
    writeFile(folder / "March 2009.tib.unreadable", "older");
    for (int n = 2; n < 100; ++n)
        writeFile(folder / ("March 2009.tib.unreadable " + std::to_string(n)), "older");
    EXPECT_FALSE(grid.autosave());
    EXPECT_FALSE(grid.autosave());
    EXPECT_EQ(readFile(folder / "March 2009.tib"), "garbage that is no month");
    ASSERT_EQ(fake().messages.size(), 2u);
    EXPECT_TRUE(fake().messages[0].starts_with("March 2009 could not be saved.")) << fake().messages[0];
}
