// Month switching on a grid: the month's file from the current
// calendar (a MonthFile before a LegacyMonthFile), the colours in force, refusals, no writes.

#include <gtest/gtest.h>

#include "calendar/calendar_folders.h"
#include "calendar/month_file.h"
#include "support/fake_services.h"
#include "support/temp_home.h"
#include "test_grid.h"

namespace fs = std::filesystem;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey = QColor(0x75, 0x77, 0x8A);

class MonthSwitch : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        showCalendarMonth(grid, "Alice", 2024, 7);
        fs::create_directories(folder());
        grid.initCalendar();
    }

    fs::path folder() const { return dataFolderPath() / "Alice"; }

    static std::string monthFile(int year, int month, const std::string& entry5)
    {
        MonthFile::Month m{"Alice", year, month, 1, 31, {}};
        for (int d = 1; d <= 31; ++d)
            m.days.push_back({std::to_string(d) + (d == 5 ? "\r" + entry5 : "\n"), d == 6, d == 6 ? "0-255-0" : ""});
        return MonthFile::encode(m);
    }

    static std::string legacyFile(int year, int month, const std::string& entry5)
    {
        return std::to_string(year) + "\n" + std::to_string(month) + "\n\n\n\n\n5\n" + entry5 + "\n";
    }

    const DayCell& day(int d) const { return grid.StaticText1[static_cast<std::size_t>(grid.startdate + d - 1)]; }
    std::string entry(int d) const { return grid.getDateText(d); }

    TestGrid grid;
};

} // namespace

TEST_F(MonthSwitch, LoadsTheMonthFileElseTheLegacyFileElseABlankMonth)
{
    struct Row {
        const char* name;
        bool monthFile;
        bool legacyFile;
        std::string entry;
    };
    const Row rows[] = {
        {"month file only", true, false, "from the month file"},
        {"legacy file only", false, true, "from the legacy file\r"},
        {"both: only the month file", true, true, "from the month file"},
        {"neither", false, false, ""},
    };
    int month = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CalendarClass names;
        const std::string name = names.convertMonthToString(month) + " 2009";
        if (row.monthFile)
            writeFile(folder() / (name + ".tib"), monthFile(2009, month, "from the month file"));
        if (row.legacyFile)
            writeFile(folder() / name, legacyFile(2009, month, "from the legacy file"));
        ASSERT_TRUE(grid.changeMonth(month, 2009));
        EXPECT_EQ(grid.calendar().date->month, month);
        EXPECT_EQ(grid.calendar().date->year, 2009);
        EXPECT_EQ(entry(5), row.entry);
        EXPECT_EQ(day(1).Text, "1\n");
        EXPECT_EQ(grid.flagCheck(6), row.monthFile);
        ++month;
    }
    EXPECT_EQ(fake().beeps, 0);
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(MonthSwitch, RecoloursWithTheColoursInForce)
{
    MonthGrid& a = grid;
    // April 2009 starts on a Wednesday: cells 1 to 3 show March.
    writeFile(folder() / "April 2009.tib", monthFile(2009, 4, "x"));
    // Switched off (or empty), the month's days are black and the neighbours' days grey.
    a.prefs().currentFontColor = "10-20-30";
    a.prefs().prevNextFontColor = "112233";
    ASSERT_TRUE(grid.changeMonth(4, 2009));
    EXPECT_EQ(day(5).TextColor, kBlack);
    EXPECT_EQ(day(6).TextColor, QColor(0, 255, 0)); // flagged
    EXPECT_EQ(grid.StaticText1[1].TextColor, kGrey);
    EXPECT_EQ(grid.StaticText1[42].TextColor, kGrey);

    a.prefs().hasCurrentFontcolor = true;
    a.prefs().hasPrevNextFontColor = true;
    ASSERT_TRUE(grid.changeMonth(4, 2009));
    EXPECT_EQ(day(5).TextColor, QColor(10, 20, 30));
    EXPECT_EQ(day(6).TextColor, QColor(0, 255, 0));
    EXPECT_EQ(grid.StaticText1[1].TextColor, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(grid.StaticText1[42].TextColor, QColor(0x11, 0x22, 0x33));
}

TEST_F(MonthSwitch, RefusedMonthsAndYearsOnlyBeep)
{
    const std::pair<const char*, const char*> rows[] = {{"0", "2009"}, {"13", "2009"},  {"", "2009"},
                                                        {"x", "2009"}, {"12.5", "2009"}, {"5", "0"},
                                                        {"5", ""},     {"5", "10000"}, {"5", "-3"}};
    grid.StaticText1[10].Text = "kept";
    int beeps = 0;
    for (const auto& [month, year] : rows) {
        SCOPED_TRACE(std::string(month) + "/" + year);
        EXPECT_FALSE(grid.changeMonth(typedMonthOrYear(month), typedMonthOrYear(year)));
        EXPECT_EQ(fake().beeps, ++beeps);
        EXPECT_EQ(grid.calendar().date->month, 7);
        EXPECT_EQ(grid.calendar().date->year, 2024);
        EXPECT_EQ(grid.StaticText1[10].Text, "kept");
    }
    EXPECT_TRUE(grid.changeMonth(12, 9999));
    EXPECT_TRUE(grid.changeMonth(1, 1));
}

TEST_F(MonthSwitch, NeverWritesAndReloadsTheShownMonthFromItsFile)
{
    writeFile(folder() / "July 2024.tib", monthFile(2024, 7, "stored"));
    ASSERT_TRUE(grid.changeMonth(7, 2024));
    grid.StaticText1[static_cast<std::size_t>(grid.startdate + 4)].Text = "5\runsaved";
    ASSERT_TRUE(grid.changeMonth(7, 2024));
    EXPECT_EQ(entry(5), "stored");
    ASSERT_TRUE(grid.changeMonth(8, 2024));
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"July 2024.tib"});
}

TEST_F(MonthSwitch, TranslatedNamesNameTheFile)
{
    ASSERT_TRUE(grid.calendar().date->loadExtMonths("Janvier;Fevrier;Mars;Avril;Mai;Juin;Juillet;Aout;Septembre;Octobre;"
                                          "Novembre;Decembre;"));
    writeFile(folder() / "Decembre 2009.tib", monthFile(2009, 12, "noel"));
    writeFile(folder() / "December 2009.tib", monthFile(2009, 12, "christmas"));
    ASSERT_TRUE(grid.changeMonth(12, 2009));
    EXPECT_EQ(entry(5), "noel");
}

TEST_F(MonthSwitch, ActsOnlyOnTheGridItIsGiven)
{
    TestGrid visible;
    visible.initCalendar();
    visible.StaticText1[12].Text = "visible";
    writeFile(folder() / "May 2010.tib", monthFile(2010, 5, "printed"));
    ASSERT_TRUE(grid.changeMonth(5, 2010));
    EXPECT_EQ(entry(5), "printed");
    EXPECT_EQ(visible.StaticText1[12].Text, "visible");
}

TEST_F(MonthSwitch, OpenIfFileExists)
{
    writeFile(folder() / "June 2011.tib", monthFile(2011, 6, "june"));
    writeFile(folder() / "broken.tib", "not a month");
    EXPECT_FALSE(grid.openIfFileExists("missing.tib"));
    EXPECT_FALSE(grid.openIfFileExists("../Alice/June 2011.tib"));
    EXPECT_EQ(grid.calendar().date->month, 7);

    // The file gives its days to the shown month; the name is the caller's choice.
    EXPECT_TRUE(grid.openIfFileExists("June 2011.tib"));
    EXPECT_EQ(grid.calendar().date->month, 7);
    EXPECT_EQ(entry(5), "june");

    // A file that cannot be loaded counts as found; the user is told and the blank month keeps
    // its day numbers.
    EXPECT_TRUE(grid.openIfFileExists("broken.tib"));
    EXPECT_EQ(fake().messages, std::vector<std::string>{"\"broken.tib\" is not a Tibbet month file."});
    EXPECT_EQ(day(5).Text, "5\n");
    EXPECT_EQ(day(30).Text, "30\n");

    // Without a calendar folder nothing is found.
    grid.calendar().user = "Nobody";
    EXPECT_FALSE(grid.openIfFileExists("June 2011.tib"));
}

// A copied or renamed file in a calendar's folder: its header names another calendar or another
// month. Loaded by its name it gives only its days, so a save goes back to the file it came from
// and never over Bob's file or over the month its header names.
TEST_F(MonthSwitch, AHeaderThatDisagreesWithTheFolderOrTheNameIsIgnored)
{
    fs::create_directories(dataFolderPath() / "Bob");
    const fs::path bobsFile = dataFolderPath() / "Bob" / "December 2026.tib";
    const fs::path february = folder() / "February 2026.tib";
    writeFile(bobsFile, "Bob's own");
    writeFile(february, "February's own");

    struct Row {
        const char* name;
        std::string header; // the calendar named in the copied file
        int month;          // the month named in its header
    };
    const Row rows[] = {{"another calendar's header", "Bob", 12}, {"another month's header", "Alice", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string copied = monthFile(2026, row.month, "copied");
        copied.replace(0, 5, row.header);
        writeFile(folder() / "December 2026.tib", copied);
        for (const bool legacy : {false, true}) {
            SCOPED_TRACE(legacy ? "legacy file" : "month file");
            if (legacy) {
                fs::remove(folder() / "December 2026.tib");
                writeFile(folder() / "December 2026", "2026\n" + std::to_string(row.month) + "\n-\n" + row.header + "\n");
            }
            ASSERT_TRUE(grid.changeMonth(12, 2026));
            EXPECT_EQ(grid.calendar().user, "Alice");
            EXPECT_EQ(grid.calendar().date->month, 12);
            EXPECT_EQ(grid.daysInMonth, 31);
            if (!legacy) {
                EXPECT_EQ(entry(5), "copied");
            }
            grid.StaticText1[static_cast<std::size_t>(grid.startdate)].Text = "1\rchanged";
            ASSERT_TRUE(grid.autosave());
            const auto saved = MonthFile::decode(readFile(folder() / "December 2026.tib"));
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->user, "Alice");
            EXPECT_EQ(saved->month, 12);
        }
        fs::remove(folder() / "December 2026");
    }
    EXPECT_EQ(readFile(bobsFile), "Bob's own");
    EXPECT_EQ(readFile(february), "February's own");
}

// Two month names typed in each other's rows: November's file is looked up as December's and the
// other way round. Browsing shows them as their names say and leaves both files as they are;
// a change writes the month back, and a file with days the month does not have is kept beside
// first, under a name that says which month it holds.
TEST_F(MonthSwitch, AFileOfAnotherMonthIsWrittenOnlyAfterAChange)
{
    ASSERT_TRUE(grid.calendar().date->loadExtMonths(
        "January;February;March;April;May;June;July;August;September;October;December;November;"));
    MonthFile::Month november{"Alice", 2026, 11, 1, 30, {}};
    for (int d = 1; d <= 30; ++d)
        november.days.push_back({std::to_string(d) + (d == 5 ? "\rDentist" : "\n"), false, ""});
    const std::string novemberBytes = MonthFile::encode(november);
    std::string decemberBytes = monthFile(2026, 12, "");
    decemberBytes.replace(decemberBytes.rfind("31\n"), 3, "31\rNew Year's Eve party");
    const fs::path novemberFile = folder() / "November 2026.tib"; // month 11 is now "December"
    const fs::path decemberFile = folder() / "December 2026.tib";
    writeFile(novemberFile, novemberBytes);
    writeFile(decemberFile, decemberBytes);

    for (const int month : {12, 11, 12, 11}) {
        ASSERT_TRUE(grid.changeMonth(month, 2026));
        ASSERT_TRUE(grid.autosave());
    }
    EXPECT_EQ(grid.daysInMonth, 30);
    EXPECT_EQ(entry(30), "");
    ASSERT_TRUE(grid.changeMonth(12, 2026));
    EXPECT_EQ(entry(5), "Dentist");
    EXPECT_EQ(entry(31), "");
    EXPECT_EQ(readFile(novemberFile), novemberBytes);
    EXPECT_EQ(readFile(decemberFile), decemberBytes);
    EXPECT_TRUE(fake().messages.empty());

    // Changed, month 12 goes back over the file it came from: that file held no day it lacks.
    grid.StaticText1[static_cast<std::size_t>(grid.cellOfDay(31))].Text = "31\rchanged";
    ASSERT_TRUE(grid.autosave());
    auto saved = MonthFile::decode(readFile(novemberFile));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->month, 12);
    EXPECT_EQ(saved->days[4].text, "5\rDentist");
    EXPECT_EQ(saved->days[30].text, "31\rchanged");
    EXPECT_TRUE(fake().messages.empty());

    // Month 11 has no day 31: the file that holds one is kept beside before it is written over.
    ASSERT_TRUE(grid.changeMonth(11, 2026));
    grid.StaticText1[static_cast<std::size_t>(grid.cellOfDay(1))].Text = "1\rchanged";
    ASSERT_TRUE(grid.autosave());
    EXPECT_EQ(readFile(folder() / "December 2026 (month 12 of 2026).tib"), decemberBytes);
    saved = MonthFile::decode(readFile(decemberFile));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->month, 11);
    EXPECT_EQ(saved->days.size(), 30u);
    EXPECT_EQ(fake().messages,
              std::vector<std::string>{"\"December 2026.tib\" held month 12 of 2026, with days that month 11 of 2026 "
                                       "does not have. So that they are not lost, it was kept as \"December 2026 "
                                       "(month 12 of 2026).tib\"."});
    ASSERT_TRUE(grid.changeMonth(10, 2026));
    ASSERT_TRUE(grid.changeMonth(11, 2026));
    grid.StaticText1[static_cast<std::size_t>(grid.cellOfDay(2))].Text = "2\rchanged again";
    ASSERT_TRUE(grid.autosave());
    EXPECT_EQ(fake().messages.size(), 1u);
}

// With a month name as long as Translations allows, the name of the copy kept beside is cut to
// fit, the part that says which month it holds whole: the month is saved and can be left. A
// second copy gets a name of its own.
TEST_F(MonthSwitch, AFileKeptBesideUnderALongMonthNameIsNamedToFit)
{
    struct Row {
        std::size_t nameBytes;
        std::vector<std::string> keptAs; // after the name, one a save
    };
    const Row rows[] = {
        {227, {" 2026 (month 12 of 2026).tib"}},
        {228, {" 202 (month 12 of 2026).tib"}},
        {230, {" 2 (month 12 of 2026).tib", " (month 12 of 2026) 2.tib"}},
    };
    std::string decemberBytes = monthFile(2026, 12, "");
    decemberBytes.replace(decemberBytes.rfind("31\n"), 3, "31\rNew Year's Eve party");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nameBytes);
        const std::string name(row.nameBytes, 'N');
        ASSERT_TRUE(grid.calendar().date->loadExtMonths(
            "January;February;March;April;May;June;July;August;September;October;" + name + ";December;"));
        const fs::path file = folder() / (name + " 2026.tib");
        for (const std::string& keptAs : row.keptAs) {
            writeFile(file, decemberBytes);
            ASSERT_TRUE(grid.changeMonth(10, 2026));
            ASSERT_TRUE(grid.changeMonth(11, 2026));
            grid.StaticText1[static_cast<std::size_t>(grid.cellOfDay(1))].Text = "1\rchanged";
            fake().messages.clear();
            ASSERT_TRUE(grid.autosave());
            ASSERT_EQ(fake().messages.size(), 1u);
            EXPECT_TRUE(fake().messages[0].ends_with("it was kept as \"" + name + keptAs + "\".")) << fake().messages[0];
            EXPECT_LE((name + keptAs).size(), 255u);
            EXPECT_EQ(readFile(folder() / (name + keptAs)), decemberBytes);
            const auto saved = MonthFile::decode(readFile(file));
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->month, 11);
            EXPECT_EQ(saved->days[0].text, "1\rchanged");
            ASSERT_TRUE(grid.changeMonth(10, 2026));
        }
    }
}
