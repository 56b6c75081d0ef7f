/*
 * Checks how a calendar window takes on its look: fonts, sizes and colours of days and headers,
 * line and background colours, the metal texture and the background picture. Some tests call the
 * setters and compare the grid or window with the shared preferences; others write preferences
 * first and check what the window makes of them when it opens, switches calendar or loads a month.
 * Weekday headers and day cells count from 1, while the preference arrays for the headers count
 * from 0.
 */
#include <QPainter>
#include <QTest>

#include "calendar/user_prefs_file.h"
#include "window/appearance.h"
#include "window_test.h"
#include "support/hang_guard.h"

TEST_F(WindowTest, DayFontAndSize)
{
    CalWindow& w = openCalendar("Anna");
    // A last argument of 0 makes the font "system" whatever name is given; with 4, or with the
    // argument left out, the name itself is used.
    changeCalFont(w.grid(), "Courier", 0);
    for (std::size_t i = 1; i <= 42; ++i)
        EXPECT_EQ(w.grid().StaticText1[i].font, "system");
    EXPECT_EQ(app().prefs.currentFont, "system");
    changeCalFont(w.grid(), "Courier", 4);
    EXPECT_EQ(w.grid().StaticText1[42].font, "Courier");
    changeCalFont(w.grid(), "Times");
    EXPECT_EQ(w.grid().StaticText1[1].font, "Times");
    EXPECT_EQ(app().prefs.currentFont, "Times");
    changeCalFontSize(w.grid(), 17);
    EXPECT_EQ(w.grid().StaticText1[30].TextSize, 17);
    EXPECT_EQ(app().prefs.currentFontSize, 17);
}

TEST_F(WindowTest, HeaderSetters)
{
    CalWindow& w = openCalendar("Anna");
    changeDayHeaderFont(w.grid(), 3, "Courier", 0);
    EXPECT_EQ(w.grid().WeekDay[3].font, "system");
    // Header 3 is kept at index 3 - 1 = 2 of the preferences.
    EXPECT_EQ(app().prefs.WeekDayHeaderFont[2], "system");
    changeDayHeaderFont(w.grid(), 7, "Times");
    EXPECT_EQ(w.grid().WeekDay[7].font, "Times");
    EXPECT_EQ(app().prefs.WeekDayHeaderFont[6], "Times");
    changeWeekDayHeaderFontSize(w.grid(), 2, 15);
    EXPECT_EQ(w.grid().WeekDay[2].TextSize, 15);
    EXPECT_EQ(app().prefs.WeekDayHeaderFontSize[1], 15);
    // The missing third part counts as 0, so "10-20" is red 10, green 20, blue 0.
    changeWeekDayHeaderColor(w.grid(), 5, "10-20");
    EXPECT_EQ(w.grid().WeekDay[5].TextColor, QColor(10, 20, 0));
    EXPECT_EQ(app().prefs.WeekDayHeaderColor[4], "0-0-0"); // colours are not written back
    for (int bad : {0, 8, -1}) { // no header: nothing changes
        changeWeekDayHeaderColor(w.grid(), bad, "255-0-0");
        changeWeekDayHeaderFontSize(w.grid(), bad, 40);
        changeDayHeaderFont(w.grid(), bad, "X");
    }
    // Number 8 would land at index 8 - 1 = 7, so the 12 still there shows that the call with 8 and
    // size 40 wrote nothing.
    EXPECT_EQ(app().prefs.WeekDayHeaderFontSize[7], 12);
}

TEST_F(WindowTest, LineAndBackgroundColours)
{
    CalWindow& w = openCalendar("Anna");
    // A part that is not a number counts as 0, so the middle "x" gives green 0.
    changeAllLineColor(w.grid(), "0-x-255");
    for (std::size_t k = 0; k <= 7; ++k) {
        EXPECT_EQ(w.grid().Horz[k].color, QColor(0, 0, 255));
        EXPECT_EQ(w.grid().Vert[k].color, QColor(0, 0, 255));
    }
    // The rows build on each other, so their order matters: "maybe" and the empty text keep what
    // the row before them set. "false" goes back to white whatever numbers follow it, and
    // "true-300-20" is cut to 255 for red and filled with 0 for blue.
    const struct {
        const char* text;
        bool has;
        QColor colour;
    } rows[] = {
        {"true-10-20-30", true, QColor(10, 20, 30)},
        {"maybe-1-2-3", true, QColor(10, 20, 30)}, // an unknown switch changes nothing
        {"false-10-20-30", false, QColor(255, 255, 255)},
        {"true-300-20", true, QColor(255, 20, 0)},
        {"", true, QColor(255, 20, 0)},
    };
    for (const auto& r : rows) {
        setBackColor(w, r.text);
        EXPECT_EQ(w.monthPageStyle().hasBackColor, r.has) << r.text;
        EXPECT_EQ(w.monthPageStyle().backColor, r.colour) << r.text;
    }
}

TEST_F(WindowTest, MetalLook)
{
    CalWindow& w = openCalendar("Anna");
    // Taken before the metal goes on, to check below that switching it off brings back the same
    // plain colour and not just a brush without a texture.
    const QBrush plain = w.palette().brush(QPalette::Window);
    w.setWindowToMetal(true);
    EXPECT_TRUE(w.isWindowMetal());
    EXPECT_FALSE(w.palette().brush(QPalette::Window).texture().isNull());
    w.setWindowToMetal(false);
    EXPECT_FALSE(w.isWindowMetal());
    EXPECT_TRUE(w.palette().brush(QPalette::Window).texture().isNull());
    EXPECT_EQ(w.palette().brush(QPalette::Window).color(), plain.color());
    EXPECT_EQ(App::checkSysVers(), 1049);
}

TEST_F(WindowTest, EachCalendarOpensWithItsOwnMetalSetting)
{
    std::vector<std::string> metal = UserPrefsFile::defaultRecords();
    // Index 26 is the 27th record, the one that holds the metal setting.
    metal[26] = "true";
    makeCalendar("Alice");
    writeFile(prefsPath("Alice"), UserPrefsFile::encode(metal));
    makeCalendar("Bob"); // record 27 "False"

    app().chooseUserStartUp("Alice");
    CalWindow& w = app().calWindow();
    EXPECT_TRUE(w.isWindowMetal());
    EXPECT_FALSE(w.palette().brush(QPalette::Window).texture().isNull());

    app().chooseUserStartUp("Bob");
    // The same window object serves both calendars, so Bob's plain look has to replace the metal
    // that Alice's preferences put on it.
    ASSERT_EQ(&app().calWindow(), &w);
    EXPECT_FALSE(w.isWindowMetal());
    EXPECT_TRUE(w.palette().brush(QPalette::Window).texture().isNull());

    app().chooseUserStartUp("Alice");
    EXPECT_TRUE(w.isWindowMetal());
}

TEST_F(WindowTest, BackgroundPictureIsStretchedOverTheWindow)
{
    CalWindow& w = openCalendar("Anna");
    w.setContentSize(626, 426);
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    // The painter is a temporary that ends with this statement, so the painting is finished before
    // the picture is handed to the window.
    QPainter(&picture).fillRect(50, 0, 50, 50, QColor(255, 0, 0));

    EXPECT_TRUE(w.backdrop().isNull());
    w.showBackgroundPicture(picture, (home() / "blue and red.png").string());
    ASSERT_EQ(w.backdrop().size(), QSize(626, 426));
    // Stretched from 100 to 626 wide, the edge between blue and red moves from x = 50 to 313, so x
    // = 100 is blue and x = 600 is red. Laid as tiles from the corner, x = 600 would fall on
    // column 0 of a tile and be blue.
    EXPECT_EQ(QColor(w.backdrop().pixel(100, 400)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(w.backdrop().pixel(600, 10)), QColor(255, 0, 0));

    w.removeBackgroundPicture();
    EXPECT_TRUE(w.backdrop().isNull());
    w.setContentSize(700, 500); // laid out again with the picture switched off: nothing
    EXPECT_TRUE(w.backdrop().isNull());
    // Removing the picture only takes the backdrop away; the picture itself stays in the page
    // style.
    EXPECT_FALSE(w.monthPageStyle().picture.isNull());
}

TEST_F(WindowTest, BackgroundPictureFromThePreferences)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    const std::string path = (home() / "green.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    // The separator is a string of its own because a \x escape inside a literal would also take in
    // any hex digits that follow it.
    const std::string B(1, '\x01');
    const struct {
        std::string record8;
        bool shown;
    } rows[] = {
        {"true" + B + path, true},
        {"true" + B + "Not_Set", false},
        {"true" + B + "green.png", false},                       // not absolute
        {"true" + B + (home() / "missing.png").string(), false}, // not readable
        {"false" + B + path, false},
    };
    for (const auto& r : rows) {
        makeCalendar("Anna");
        std::vector<std::string> records = {"false" + B + "626" + B + "426", "10", "System", "0-0-0", "false",
                                            "false", "Not_Set", r.record8};
        // Each record is stored as one length byte and then its text, so "10" becomes the byte 2
        // followed by '1' and '0'. A record, with its path, must therefore stay below 256 bytes.
        std::string bytes;
        for (const std::string& rec : records)
            bytes += static_cast<char>(rec.size()) + rec;
        writeFile(prefsPath("Anna"), bytes);
        CalWindow& w = app().calWindow();
        w.show();
        // The window does not wait for its picture: it comes once it is read.
        EXPECT_TRUE(w.backdrop().isNull()) << r.record8;
        if (r.shown) {
            EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.backdrop().isNull(); }, kHangGuardMs))
                << "waited for the backdrop of " << r.record8;
        }
        EXPECT_EQ(!w.backdrop().isNull(), r.shown) << r.record8;
        // The window goes with its row: the next row expects a null backdrop at first, which a
        // window still holding this picture could not give.
        delete &w;
    }
}

TEST_F(WindowTest, AnotherCalendarStartsFromTheDesignAppearance)
{
    CalWindow& w = openCalendar("Anna");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    w.showBackgroundPicture(picture, (home() / "red.png").string());
    changeWeekDayHeaderColor(w.grid(), 1, "255-0-0");

    makeCalendar("Bert"); // default preferences: no picture, no header colours
    // Bert's preferences name neither a picture nor a header colour, so what was set for Anna
    // would still show if reading them did not first go back to the design's look.
    app().readPrefs();
    EXPECT_FALSE(w.monthPageStyle().backgroundHasPicture);
    EXPECT_TRUE(w.backdrop().isNull());
    EXPECT_EQ(w.grid().WeekDay[1].TextColor, QColor(0, 0, 0));
}

TEST_F(WindowTest, DayColoursAfterLoadingAMonth)
{
    CalWindow& w = openCalendar("Anna");
    app().prefs.hasCurrentFontcolor = true;
    app().prefs.currentFontColor = "0-0-200";
    app().prefs.hasPrevNextFontColor = true;
    app().prefs.prevNextFontColor = "00AA00";
    // The preferences were changed directly, and the cells take their colours when the month is
    // loaded. Cell 5 lies in the shown month and cell 1 in the one before it, so each follows a
    // different setting. The two texts also differ in form: "0-0-200" is decimal parts, "00AA00"
    // is hexadecimal.
    w.loadShownMonth();
    EXPECT_EQ(w.grid().StaticText1[5].TextColor, QColor(0, 0, 200));
    EXPECT_EQ(w.grid().StaticText1[1].TextColor, QColor(0, 0xAA, 0));
    app().prefs.hasCurrentFontcolor = false;
    app().prefs.hasPrevNextFontColor = false;
    // The colour texts are still set here; with both switches off they are ignored, and the cells
    // go back to black and grey.
    w.loadShownMonth();
    EXPECT_EQ(w.grid().StaticText1[5].TextColor, QColor(0, 0, 0));
    EXPECT_EQ(w.grid().StaticText1[1].TextColor, QColor(0x75, 0x77, 0x8A));
}
