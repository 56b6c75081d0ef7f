// Month names swapped in Translations.txt, on real files: browsing the two months and quitting
// leaves both files as they were, and with the names put back each month shows all its entries;
// a month changed under the swapped names keeps its entries under the name it was saved under.

#include "app/app.h"
#include "calendar/month_file.h"
#include "gui_fixture.h"
#include "window/cal_window.h"
#include "support/named_controls.h"
#include "window/grid_view.h"

namespace fs = std::filesystem;

namespace {

const char* const kWeekDays = "Sunday;Monday;Tuesday;Wednesday;Thursday;Friday;Saturday;\r";
const char* const kMonths = "January;February;March;April;May;June;July;August;September;October;November;December;";
const char* const kSwapped =
    "January;February;March;April;May;June;July;August;September;October;December;November;";

class MonthRenames : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        writeFile(preferencesPath() / "Tibbet Prefs.pref", "#&%1#&%Alice");
        fs::create_directories(folder());
    }

    fs::path folder() const { return dataFolderPath() / "Alice"; }

    static std::string month(int number, int days, int day, const std::string& entry)
    {
        MonthFile::Month m{"Alice", 2026, number, 1, days, {}};
        for (int d = 1; d <= days; ++d)
            m.days.push_back({std::to_string(d) + (d == day ? "\r" + entry : "\n"), false, ""});
        return MonthFile::encode(m);
    }

    // Start-up with these month names, the calendar window showing month/2026.
    CalWindow& start(const char* months, int shown)
    {
        closeAll();
        resetApp();
        writeFile(dataFolderPath() / "Translations.txt", std::string(kWeekDays) + months);
        app().Event_Open();
        CalWindow* w = app().existingCalWindow();
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_TRUE(app().changeMonth(shown, 2026, w->grid()));
        return *w;
    }

    // Each month's file, with one entry on a day the other month lacks or has.
    const std::string november = month(11, 30, 5, "Dentist");
    const std::string december = month(12, 31, 31, "New Year's Eve party");

    std::set<std::string> monthFiles() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder())) {
            if (e.path().extension() != ".prf")
                names.insert(e.path().filename().string());
        }
        return names;
    }
};

} // namespace

TEST_F(MonthRenames, SwappedNamesLeaveBothFilesAsTheyWere)
{
    writeFile(folder() / "November 2026.tib", november);
    writeFile(folder() / "December 2026.tib", december);

    CalWindow& w = start(kSwapped, 11);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(named<GridView>(w, "calendarGrid"), key);
    EXPECT_EQ(w.grid().monthTitle(), "November 2026"); // month 12, as its name says
    EXPECT_EQ(w.grid().getDateText(5), "Dentist");
    app().Event_Close();
    EXPECT_EQ(readFile(folder() / "November 2026.tib"), november);
    EXPECT_EQ(readFile(folder() / "December 2026.tib"), december);
    EXPECT_EQ(monthFiles(), (std::set<std::string>{"December 2026.tib", "November 2026.tib"}));
    EXPECT_TRUE(fake().messages.empty());

    CalWindow& november2026 = start(kMonths, 11);
    EXPECT_EQ(november2026.grid().getDateText(5), "Dentist");
    CalWindow& december2026 = start(kMonths, 12);
    EXPECT_EQ(december2026.grid().getDateText(31), "New Year's Eve party");
}

// A month changed under swapped names is saved under the name its title showed. With the names
// put back its entries show under the month of that name, on the same day numbers; the 31st its
// file held before is only in the file kept beside.
TEST_F(MonthRenames, AMonthChangedUnderSwappedNamesKeepsItsEntriesUnderTheNameItWasSavedUnder)
{
    writeFile(folder() / "November 2026.tib", november);
    writeFile(folder() / "December 2026.tib", december);

    CalWindow& w = start(kSwapped, 11);
    EXPECT_EQ(w.grid().monthTitle(), "December 2026"); // month 11, as its name says
    w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate + 9)].Text = "10\rPlumber";
    QTest::keyClick(named<GridView>(w, "calendarGrid"), Qt::Key_Right);
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("December 2026 (month 12 of 2026).tib"), std::string::npos)
        << fake().messages[0];
    app().Event_Close();
    EXPECT_EQ(readFile(folder() / "December 2026 (month 12 of 2026).tib"), december);
    EXPECT_EQ(readFile(folder() / "November 2026.tib"), november);

    CalWindow& december2026 = start(kMonths, 12);
    EXPECT_EQ(december2026.grid().getDateText(10), "Plumber");
    EXPECT_EQ(december2026.grid().getDateText(31), "");
    CalWindow& november2026 = start(kMonths, 11);
    EXPECT_EQ(november2026.grid().getDateText(5), "Dentist");
    EXPECT_EQ(november2026.grid().getDateText(10), "");
}
