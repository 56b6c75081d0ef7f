// Exported HTML pages in a real browser: headless chromium loads each page and prints the
// document as its scripts left it. Skipped when chromium is not installed (the test command
// installs it).

#include <QDate>
#include <QProcess>
#include <QStandardPaths>

#include "calendar/html_export_opts.h"
#include "window/month_fixture.h"

namespace {

// What one chromium run gives back: dom is its standard output, the page after its scripts have
// run, and log is its standard error, where a script failure shows as "Uncaught".
struct Loaded {
    std::string dom;
    std::string log;
};

// Tests change the shown month, write it out with exportPage and pass the resulting path to load.
// The pages and the browser's profile both lie under home().
class Browser : public MonthWindowTest {
protected:
    void SetUp() override
    {
        MonthWindowTest::SetUp();
        chromium_ = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        // The skip also leaves SetUp, so the pages folder is not made and the test body does not
        // run.
        if (chromium_.isEmpty())
            GTEST_SKIP() << "chromium is not installed; scripts/test.sh installs it";
        std::filesystem::create_directories(home() / "pages");
    }

    // The shown month exported through the calendar window into pages/<name>.
    std::filesystem::path exportPage(CalWindow& w, const std::string& name, const std::string& profileKey)
    {
        const std::filesystem::path page = home() / "pages" / name;
        // The export asks where to save, so the answer has to be queued before it starts.
        fake().saveAnswers.push_back(page.string());
        exportHTML(w, false, profileKey);
        EXPECT_TRUE(std::filesystem::exists(page));
        return page;
    }

    Loaded load(const std::filesystem::path& page)
    {
        QProcess chromium;
        // Logging to stderr is what fills Loaded::log; without it the checks for "Uncaught" would
        // pass on an empty text. The user data folder under home() keeps the run apart from any
        // profile of the person running the tests.
        chromium.start(chromium_, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                   QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                                   QStringLiteral("--disable-background-networking"),
                                   QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                                   QStringLiteral("--enable-logging=stderr"), QStringLiteral("--v=0"),
                                   QString::fromStdString("--user-data-dir=" + (home() / "chromium").string()),
                                   QStringLiteral("--dump-dom"),
                                   QString::fromStdString("file://" + page.string())});
        // A minute, half the bound of a whole browser test, so that a hung chromium is named here.
        EXPECT_TRUE(chromium.waitForFinished(60000)) << "waited for chromium to load " << page;
        EXPECT_EQ(chromium.exitCode(), 0);
        return {chromium.readAllStandardOutput().toStdString(), chromium.readAllStandardError().toStdString()};
    }

    static int count(const std::string& s, const std::string& what)
    {
        int n = 0;
        // The search moves on by one character, so overlapping matches count too: "aa" is found
        // twice in "aaa".
        for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
            ++n;
        return n;
    }

private:
    QString chromium_;
};

} // namespace

TEST_F(Browser, TodayIsHighlightedInTheMonthOfToday)
{
    const QDate today = QDate::currentDate();
    CalWindow& w = showCalendar("Alice", today.year(), today.month());
    changeDay(w, 1, "first & \"quoted\"");
    auto profile = std::make_shared<HTMLExportOpts>();
    profile->dayHighlight = true;
    profile->dayHighlightColor = QColor(0xF9, 0xFF, 0x00);
    app().html.HTMLOptDict = std::make_unique<HTMLOptionsDictionary>();
    // Stored under the same key that exportPage is given below; the export looks its profile up by
    // that key.
    app().html.HTMLOptDict->setValue("0", profile);

    const Loaded loaded = load(exportPage(w, "today.html", "0"));
    // A date that turned over while the page loaded counts too.
    const std::string cell = "id=\"day" + std::to_string(today.day()) + "\"";
    // The date is read again after the load. On an ordinary run both ids are the same, and they
    // differ only when midnight fell in between.
    const std::string tomorrow = "id=\"day" + std::to_string(QDate::currentDate().day()) + "\"";
    // The profile's F9FF00 in the form in which the browser writes a colour set by script.
    const std::string highlighted = "style=\"background-color: rgb(249, 255, 0);\"";
    const auto at = loaded.dom.find(highlighted);
    ASSERT_NE(at, std::string::npos) << loaded.dom << loaded.log;
    // Cuts out the cell's opening tag, from the nearest "<td" before the style up to the style
    // itself. The id is found only if it stands before the style attribute.
    const std::string tag = loaded.dom.substr(loaded.dom.rfind("<td", at), at - loaded.dom.rfind("<td", at));
    EXPECT_TRUE(tag.find(cell) != std::string::npos || tag.find(tomorrow) != std::string::npos) << tag;
    // A second match would mean that another cell was coloured as well.
    EXPECT_EQ(count(loaded.dom, "background-color"), 1);
    EXPECT_EQ(loaded.log.find("Uncaught"), std::string::npos) << loaded.log;
    EXPECT_NE(loaded.dom.find("first &amp; \"quoted\""), std::string::npos);
}

TEST_F(Browser, MarkupInDayTextsAndNamesShowsAsText)
{
    CalWindow& w = showCalendar("Alice", 2009, 3);
    // Were this to reach the page as markup, the image would fail to load and its handler would
    // change the title. The checks for "<img" and "owned</title>" look for those two traces.
    const std::string attack = "<img src=x onerror=\"document.title='owned'\">";
    changeDay(w, 12, attack + "\rsecond line");
    w.grid().WeekDay[2].Text = "<b>Mon</b>";
    // monthNames counts from 0, so index 2 is March, the month on show, and the name lands in the
    // page's heading text.
    app().calendar.date->monthNames[2] = "<script>document.title='owned'</script>";

    const Loaded loaded = load(exportPage(w, "markup.html", "no Profile"));
    EXPECT_EQ(loaded.dom.find("<img"), std::string::npos) << loaded.dom;
    EXPECT_EQ(loaded.dom.find("<b>"), std::string::npos);
    EXPECT_EQ(loaded.dom.find("owned</title>"), std::string::npos);
    // The day number comes first, and the return character in the text has become a line break.
    // The quotes are plain because a browser escapes only the angle brackets and ampersands when
    // it prints text.
    EXPECT_NE(loaded.dom.find("12<br>&lt;img src=x onerror=\"document.title='owned'\"&gt;<br>second line"),
              std::string::npos)
        << loaded.dom;
    EXPECT_NE(loaded.dom.find("&lt;b&gt;Mon&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(loaded.dom.find("&lt;script&gt;document.title='owned'&lt;/script&gt; 2009"), std::string::npos);
    EXPECT_EQ(loaded.log.find("Uncaught"), std::string::npos) << loaded.log;
}
