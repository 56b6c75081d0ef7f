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
    EXPECT_EQ(fileTypeOf(chosen), FileTypes::pCalendar);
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

// A month file too large to be one of ours is a file that cannot be read: the user is told why,
// and it is moved aside before its month is saved.
TEST_F(MonthFileSave, AnOversizedMonthFileIsTakenAsUnreadable)
{
    writeFile(marchFile(), "");
    fs::resize_file(marchFile(), MonthFile::kMaxBytes + 1);
    grid.initCalendar();
    EXPECT_FALSE(grid.openfile(FolderItem(marchFile())));
    EXPECT_EQ(fake().messages, std::vector<std::string>{"\"March 2009.tib\" could not be read: it is larger than "
                                                        "the 16 MB a month file may hold."});
    grid.StaticText1[9].Text = "3\rChanged";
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
    // Left as it was shown, the month has nothing to keep: the file stays as it is.
    ASSERT_TRUE(grid.autosave());
    EXPECT_EQ(readFile(marchFile()), "garbage that is no month");
    EXPECT_TRUE(fake().messages.empty());

    grid.StaticText1[9].Text = "3\rChanged";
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
    grid.StaticText1[9].Text = "3\rChanged";
    EXPECT_FALSE(grid.autosave());
    EXPECT_FALSE(grid.autosave());
    EXPECT_EQ(readFile(folder / "March 2009.tib"), "garbage that is no month");
    ASSERT_EQ(fake().messages.size(), 2u);
    EXPECT_TRUE(fake().messages[0].starts_with("March 2009 could not be saved.")) << fake().messages[0];
}

// An unreadable file of the longest name a save may choose is kept aside under that name cut
// to fit, ".unreadable" whole.
TEST_F(MonthFileSave, AnUnreadableFileOfALongNameIsKeptAsideUnderANameThatFits)
{
    const std::string name = std::string(250, 'm') + ".tib";
    const fs::path file = home() / name;
    writeFile(file, "garbage that is no month");
    grid.initCalendar();
    EXPECT_FALSE(grid.openfile(FolderItem(file)));
    grid.StaticText1[9].Text = "3\rChanged";
    fake().messages.clear();
    FolderItem chosen(file);
    ASSERT_TRUE(grid.save(&chosen));
    const std::string aside = name.substr(0, 244) + ".unreadable";
    EXPECT_EQ(readFile(home() / aside), "garbage that is no month");
    EXPECT_EQ(fake().messages, std::vector<std::string>{"The file that could not be read was kept as \"" + aside + "\"."});
    EXPECT_TRUE(MonthFile::decode(readFile(file)));
}

// A month file cut short: what it holds is shown and the user is told, once. Browsing past it
// writes nothing; the month's first save keeps the file beside the new one.
TEST_F(MonthFileSave, AMonthFileCutShortIsShownToldAndKeptBesideBeforeItsFirstSave)
{
    const std::string whole = fixture("month_files/march_2009_week_from_sunday.tib");
    const std::string damaged = "\"March 2009.tib\" is damaged: it ends before the last day of its month. The days it "
                                "holds are shown.";
    struct Row {
        const char* name;
        std::string bytes;
        const char* day14; // what is shown of day 14
        const char* day31;
    };
    const Row rows[] = {
        {"cut in half", fixture("month_files/march_2009_cut_in_half.tib"), "14\r\xC3\x9C" "berstunden \xE6\x97\xA5\xE6",
         "31\n"},
        {"bytes after the last day", whole + "32\rno day", "14\r\xC3\x9C" "berstunden \xE6\x97\xA5\xE6\x9C\xAC\nsecond line",
         "31\rlast day"},
    };
    const fs::path folder = dataFolderPath() / "Alice";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeFile(marchFile(), row.bytes);
        fake().messages.clear();
        for (int visit = 0; visit < 2; ++visit) {
            ASSERT_TRUE(grid.changeMonth(3, 2009));
            const auto day = [this](int d) { return grid.StaticText1[static_cast<std::size_t>(grid.cellOfDay(d))].Text; };
            EXPECT_EQ(day(1), "1\rNew month");
            EXPECT_EQ(day(14), row.day14);
            EXPECT_EQ(day(31), row.day31);
            ASSERT_TRUE(grid.autosave());
            ASSERT_TRUE(grid.changeMonth(4, 2009));
            ASSERT_TRUE(grid.autosave());
        }
        EXPECT_EQ(fake().messages, std::vector<std::string>{damaged});
        EXPECT_EQ(readFile(marchFile()), row.bytes);
        EXPECT_FALSE(fs::exists(folder / "April 2009.tib"));

        ASSERT_TRUE(grid.changeMonth(3, 2009));
        grid.StaticText1[static_cast<std::size_t>(grid.cellOfDay(2))].Text = "2\rChanged";
        ASSERT_TRUE(grid.autosave());
        EXPECT_EQ(readFile(folder / "March 2009.tib.unreadable"), row.bytes);
        const auto saved = MonthFile::decode(readFile(marchFile()));
        ASSERT_TRUE(saved);
        EXPECT_FALSE(saved->cutShort);
        ASSERT_EQ(saved->days.size(), 31u);
        EXPECT_EQ(saved->days[0].text, "1\rNew month");
        EXPECT_EQ(saved->days[1].text, "2\rChanged");
        EXPECT_EQ(fake().messages.back(), "The damaged file was kept as \"March 2009.tib.unreadable\".");
        EXPECT_EQ(fake().messages.size(), 2u);
    }
}

// The session may end while the message about a month file is on screen: the save it makes
// then must find the file already noted, and write nothing over it.
TEST_F(MonthFileSave, ASaveWhileTheMessageIsUpWritesNothingOverTheFile)
{
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"not a month", "3000 bytes that are no month"},
        {"cut short", fixture("month_files/march_2009_cut_in_half.tib")},
        {"too large", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MonthGrid shown; // a grid that has told of no file yet
        showCalendarMonth(shown, "Alice", 2009, 4);
        shown.initCalendar();
        writeFile(marchFile(), row.bytes);
        if (row.bytes.empty())
            fs::resize_file(marchFile(), MonthFile::kMaxBytes + 1);
        const auto before = fs::file_size(marchFile());
        int shownMessages = 0;
        fake().whileMessageShown = [&](const std::string&) {
            ++shownMessages;
            EXPECT_TRUE(shown.autosave(MonthGrid::MissingFolder::IsMade));
            EXPECT_EQ(fs::file_size(marchFile()), before);
        };
        ASSERT_TRUE(shown.changeMonth(3, 2009));
        fake().whileMessageShown = nullptr;
        EXPECT_EQ(shownMessages, 1);
        EXPECT_TRUE(shown.autosave(MonthGrid::MissingFolder::IsMade));
        EXPECT_EQ(fs::file_size(marchFile()), before);
        if (!row.bytes.empty()) {
            EXPECT_EQ(readFile(marchFile()), row.bytes);
        }
        // Nothing beside it either.
        EXPECT_EQ(std::distance(fs::directory_iterator(dataFolderPath() / "Alice"), fs::directory_iterator()), 1);
    }
}
