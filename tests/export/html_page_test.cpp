/*
 * Checks the HTML page written for one month, from whole pages down to single helpers. The tests
 * build a month with laidOut, change a few cells through day, and pass it to htmlMonthPage with or
 * without a profile. Whole pages are compared with stored fixtures, while the narrower tests pick
 * out lines by number and so rest on a fixed shape: 37 lines before the week rows, 30 for each row
 * and 4 after them. The text conversion is also compared with a slow, plain version of itself on
 * thousands of mixed texts.
 */
#include <algorithm>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "export/html_page.h"
#include "support/temp_home.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kYellow(255, 255, 0);
// The order counts: a cell in the first colour takes the profile's flag1Color, one in the second
// its flag2Color, and so on.
const std::array<QColor, 4> kUserFlags = {kRed, kBlue, kGreen, kYellow};
const PageVersion kVersion{1, 2, 3};

// A month as the calendar window lays it out: the previous month's last days, the month's days
// as their number and a LF, the next month's first days; the neighbour next to the month
// names its month.
HTMLPageMonth laidOut(const std::string& name, int month, int year, int startdate, int days, int prevDays)
{
    HTMLPageMonth m;
    m.monthName = name;
    m.month = month;
    m.year = year;
    m.startdate = startdate;
    m.daysInMonth = days;
    m.weekDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const QColor outside(0x75, 0x77, 0x8A);
    // Cells count from 1 but the array from 0, hence the i - 1. For November 2008 (startdate 7, 30
    // days, 31 before) cell 1 gets 31 - (7 - 1 - 1) = 26, cell 6 gets 31, cell 7 gets "1\n", cell
    // 37 gets 1 and cell 42 gets 6.
    for (int i = 1; i <= 42; ++i) {
        HTMLPageMonth::Cell& c = m.cells[static_cast<std::size_t>(i - 1)];
        if (i < startdate) {
            c = {std::to_string(prevDays - (startdate - 1 - i)), outside};
        } else if (i < startdate + days) {
            c = {std::to_string(i - startdate + 1) + "\n", kBlack};
        } else {
            c = {std::to_string(i - startdate - days + 1), outside};
        }
    }
    // The index startdate - 2 is the cell just before day 1. A month that begins in cell 1 has no
    // such cell.
    if (startdate > 1)
        m.cells[static_cast<std::size_t>(startdate - 2)].text += " <- Previous";
    if (startdate + days <= 42)
        m.cells[static_cast<std::size_t>(startdate + days - 1)].text += " -> Next";
    return m;
}

// The 2 takes off one for the day and one for the array, which both start lower than their cell:
// with startdate 7, day 3 is cell 9 and index 8.
HTMLPageMonth::Cell& day(HTMLPageMonth& m, int d) { return m.cells[static_cast<std::size_t>(m.startdate + d - 2)]; }

void expectGolden(const std::string& page, const std::string& name)
{
    const std::string expected = TempHome::fixture("html_pages/" + name);
    if (page != expected) {
        // The page is written in binary so that its mix of CR and LF survives for comparison.
        // ADD_FAILURE lets the test go on, so the checks after it still run.
        std::ofstream(name + ".actual", std::ios::binary) << page;
        ADD_FAILURE() << name << " differs; the page written is in " << name << ".actual";
    }
}

// Splits at LF alone, so a CR stays inside its line, and text after the last LF is dropped. The
// size is therefore the number of LFs in the page.
std::vector<std::string> lines(const std::string& page)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t lf; (lf = page.find('\n', from)) != std::string::npos; from = lf + 1)
        out.push_back(page.substr(from, lf - from));
    return out;
}

WindowColours plainWindow() { return {kBlack, kBlack, std::nullopt}; }

} // namespace

TEST(HTMLPage, NovemberWithTheWindowsColoursAndClipping)
{
    HTMLPageMonth m = laidOut("November", 11, 2008, 7, 30, 31);
    // The entries bring in a flag colour with a doubled ampersand, markup, the mixed kinds of line
    // break, and quotes in a colour that matches no flag.
    day(m, 3) = {"3\rDentist at 9 && bring the card", kBlue};
    day(m, 11) = {"11\n<img src=x onerror=alert(1)>", kBlack};
    day(m, 20) = {"20\rLine one\r\nLine two\n\rafter a gap", kBlack};
    day(m, 27) = {"27\r\"Thanks\" 'giving' & more", QColor(0x12, 0x34, 0x56)};
    const WindowColours window{QColor(0x33, 0x66, 0x99), QColor(0x80, 0, 0), QColor(0xFF, 0xF8, 0xDC)};
    const std::string page = htmlMonthPage(m, nullptr, window, kUserFlags, false, kVersion);
    expectGolden(page, "november_2008_window.html");
    // Day 30 is in cell 36, so there are six week rows: 37 + 6 * 30 + 4 = 221.
    EXPECT_EQ(lines(page).size(), 221u);
}

TEST(HTMLPage, FebruaryWithAProfileNoClippingAndTheTodayScript)
{
    HTMLPageMonth m = laidOut("February", 2, 2009, 1, 28, 31);
    // Red and green are the first and third user flags and so take the profile's flag1Color and
    // flag3Color. The colour of day 5 is no flag, so that day takes calendarFontColor.
    day(m, 14) = {"14\rValentine's", kRed};
    day(m, 2) = {"2\rGroundhog", kGreen};
    day(m, 5) = {"5\rTea", QColor(0x10, 0x20, 0x30)};
    HTMLExportOpts profile;
    profile.name = "Family";
    profile.pageTitle = "Our <Month>";
    profile.headTag = "<meta name=\"author\" content=\"us\">\r<style>td { font-family: serif }</style>";
    profile.pageColor = QColor(0xEE, 0xEE, 0xFF);
    profile.calendarTitleColor = QColor(0, 0, 0x80);
    profile.calendarBackgroundColor = QColor(0xFA, 0xFA, 0xFA);
    profile.calendarLineColor = QColor(0x44, 0x44, 0x44);
    profile.calendarLineWidth = "2";
    profile.calendarFontColor = QColor(0x22, 0x22, 0x22);
    profile.flag1Color = QColor(0xCC, 0, 0x66);
    profile.flag3Color = QColor(0, 0x99, 0x33);
    profile.calendarWeekDayHeaderColor = QColor(0x66, 0, 0x66);
    profile.dayHighlight = true;
    profile.dayHighlightColor = QColor(0xF9, 0xFF, 0x00);
    const std::string page = htmlMonthPage(m, &profile, plainWindow(), kUserFlags, true, kVersion);
    expectGolden(page, "february_2009_profile.html");
    // Day 28 is in cell 28, so there are four week rows: 37 + 4 * 30 + 4 = 161, and this page has
    // one line more.
    EXPECT_EQ(lines(page).size(), 162u);
}

TEST(HTMLPage, AugustWithAProfileWhoseValuesCannotBreakOut)
{
    // August 2009 with the week from Monday: day 1 in cell 6, day 31 in the sixth week row.
    HTMLPageMonth m = laidOut("Aug\"ust", 8, 2009, 6, 31, 31);
    m.weekDayNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun & Rest"};
    // Quotes and angle brackets in names and colours must not end the attribute or tag they are
    // written into.
    m.prevNextColorHex = "12\"><script>";
    HTMLExportOpts profile;
    profile.pageTitle = "Ignored without head text";
    // A head tag made only of blanks counts as none, and without head text the profile's title is
    // not used.
    profile.headTag = " \t\r ";
    profile.calendarLineWidth = "2 onload=alert(1)";
    const std::string page = htmlMonthPage(m, &profile, plainWindow(), kUserFlags, false, kVersion);
    expectGolden(page, "august_2009_hostile_profile.html");
}

TEST(HTMLPage, WeekRowsFollowTheCellOfTheLastDay)
{
    // The last day's cell is startdate + days - 1, and each started group of seven cells makes a
    // row. Day 28 from cell 1 ends in cell 28, giving 4 rows; from cell 2 it ends in 29, giving 5.
    // The other cases stand on both sides of cell 35.
    struct Case {
        int startdate, days, rows;
    } cases[] = {{1, 28, 4}, {2, 28, 5}, {7, 29, 5}, {6, 31, 6}, {7, 30, 6}, {5, 31, 5}};
    for (const Case& c : cases) {
        const HTMLPageMonth m = laidOut("M", 1, 2001, c.startdate, c.days, 31);
        const std::string page = htmlMonthPage(m, nullptr, plainWindow(), kUserFlags, false, kVersion);
        // What is left after the fixed 37 and 4 lines belongs to the week rows. A row takes 30
        // lines: one to open it, four for each of its seven cells, and one to close it.
        const auto rows = std::count(page.begin(), page.end(), '\n') - 37 - 4;
        EXPECT_EQ(rows, 30 * c.rows) << "day 1 in cell " << c.startdate << ", " << c.days << " days";
    }
}

TEST(HTMLPage, CellIdsAndTheirTexts)
{
    // The id comes from the first line of the cell's text with the blanks around it removed, while
    // the shown text keeps them. A cell without a first line gets no id. The control character
    // case passes its length of 22 because the text holds a NUL, at which a plain C string would
    // end, and its literals are split where a hex escape would take in the next letter.
    struct Case {
        const char* name;
        std::string text;
        std::string idLine;  // the cell's first line after its TD piece
        std::string textLine; // its fourth line, without the tabs
    } cases[] = {
        {"day number and LF", "9\n", "ID = 'day9' >", "9<br></FONT></P>"},
        {"blanks around the number", " 9 \r\tx", "ID = 'day9' >", " 9 <br>\tx</FONT></P>"},
        {"empty", "", ">", "</FONT></P>"},
        {"starts with a line break", "\rentry", ">", "<br>entry</FONT></P>"},
        {"markup in the first line", "9<b>\rx", "ID = 'day9&lt;b&gt;' >", "9&lt;b&gt;<br>x</FONT></P>"},
        {"quote in the first line", "9' onclick='x", "ID = 'day9&#39; onclick=&#39;x' >",
         "9&#39; onclick=&#39;x</FONT></P>"},
        {"doubled and single ampersands", "9\rA && B & C &&&&", "ID = 'day9' >",
         "9<br>A &amp; B &amp; C &amp;&amp;</FONT></P>"},
        {"CR LF is one break, LF CR two", "9\r\na\n\rb", "ID = 'day9' >", "9<br>a<br><br>b</FONT></P>"},
        {"control characters other than tab and line breaks",
         std::string("9\x07\ra\x01\x0B" "b\x0C\x1B" "c\x7F\xC2\x85\xC2\x9F" "d\0\te\xC2\xA0" "f", 22),
         "ID = 'day9' >", "9<br>abcd\te\xC2\xA0" "f</FONT></P>"},
    };
    for (const Case& c : cases) {
        HTMLPageMonth m = laidOut("M", 1, 2001, 1, 31, 31);
        // Index 10 is cell 11, where day 11 stands, yet the expected ids say 9: the id follows the
        // text and not the place.
        m.cells[10].text = c.text;
        const std::vector<std::string> page =
            lines(htmlMonthPage(m, nullptr, plainWindow(), kUserFlags, false, kVersion));
        // Row 2 starts at line 37 + 1 (<TR>) + 30 (row 1) + 1 (<TR>); cell 11 is its fourth.
        const std::size_t first = 37 + 30 + 1 + 3 * 4;
        EXPECT_EQ(page[first], "\t\t<TD VALIGN=top WIDTH=100 Height=100 " + c.idLine) << c.name;
        EXPECT_EQ(page[first + 3], "\t\t\t\t" + c.textLine) << c.name;
    }
}

// The page text is made in one pass; here it is checked against the steps it stands for, done
// one after the other over the whole text as plainly as they can be written. The texts mix the
// bytes at which those steps meet, in every order, and a long one goes out in runs.
TEST(HTMLPage, PageTextIsTheStepsOneAfterTheOther)
{
    const auto stepByStep = [](const std::string& stored) {
        std::string text;
        // Halving the ampersands has to come first, since after escaping no two stand side by
        // side. It also comes before control characters are dropped, so "&\x01&" keeps both and
        // gives "&amp;&amp;".
        for (std::size_t i = 0; i < stored.size(); ++i) {
            text += stored[i];
            if (stored[i] == '&' && i + 1 < stored.size() && stored[i + 1] == '&')
                ++i;
        }
        std::string escaped;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Taken as unsigned, because a signed char would make bytes from 0x80 up negative and
            // drop them as control characters.
            const auto c = static_cast<unsigned char>(text[i]);
            if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F)
                continue;
            // In UTF-8, the control characters U+0080 to U+009F are 0xC2 with a second byte of
            // 0x80 to 0x9F, and both bytes go. A 0xC2 before anything else stays, so the no-break
            // space (0xC2 0xA0) is kept.
            if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                ++i;
                continue;
            }
            switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += text[i];
            }
        }
        // Line breaks come last, or the "<br>" put in would itself be escaped. With control
        // characters already gone, "\r\x01\n" has become CR LF and gives a single break.
        return convertLineBreaksToHTML(escaped);
    };
    const std::string bytes[] = {"&", "&&", "<", ">", "\"", "'", "\r", "\n", "\t", "\x01", "\x7F", "\xC2\x85",
                                 "\xC2", "\xC2\xA0", "\xC3\xA9", "a", " "};
    // The fixed seed gives the same texts on each run, so a failure can be repeated. A text has 0
    // to 39 pieces, so empty ones occur as well.
    std::mt19937 random(2024);
    for (int k = 0; k < 5000; ++k) {
        std::string stored;
        for (int n = static_cast<int>(random() % 40); n > 0; --n)
            stored += bytes[random() % std::size(bytes)];
        ASSERT_EQ(htmlText(stored), stepByStep(stored)) << testing::PrintToString(stored);
    }
    std::string longText = "9\r";
    // Each round adds 70041 bytes, so five rounds bring the text to about 350000, with the special
    // characters standing between long plain stretches.
    while (longText.size() < 300 * 1024)
        longText += "Lorem ipsum dolor sit amet && <more> \xC2\x85\r\n" + std::string(70000, 'x');
    // Compared inside EXPECT_TRUE so that a failure does not print both long texts.
    EXPECT_TRUE(htmlText(longText) == stepByStep(longText));
}

TEST(HTMLPage, NeighbourCellsCountTheirPlaceAndKeepTheirColour)
{
    // With startdate 7 the six cells before day 1 show 26 to 31 but are numbered 1 to 6 in their
    // ids, and cells 37 to 42 are nextMonthDay1 to nextMonthDay6. Their colour comes from
    // prevNextColorHex even with a profile, its digits written in capitals.
    HTMLPageMonth m = laidOut("November", 11, 2008, 7, 30, 31);
    m.prevNextColorHex = "a0b0c0";
    HTMLExportOpts profile;
    const std::string page = htmlMonthPage(m, &profile, plainWindow(), kUserFlags, false, kVersion);
    EXPECT_NE(page.find("ID = 'prevMonthDay1' >\n\t\t\t<P class=\"heightClip\"><FONT Size=\"-1\"\n"
                        "\t\t\t\tColor=\"#A0B0C0\">\n\t\t\t\t26</FONT></P>"),
              std::string::npos);
    EXPECT_NE(page.find("ID = 'prevMonthDay6' >\n\t\t\t<P class=\"heightClip\"><FONT Size=\"-1\"\n"
                        "\t\t\t\tColor=\"#A0B0C0\">\n\t\t\t\t31 &lt;- Previous</FONT></P>"),
              std::string::npos);
    EXPECT_NE(page.find("ID = 'day1' >"), std::string::npos);
    EXPECT_NE(page.find("ID = 'nextMonthDay1' >\n\t\t\t<P class=\"heightClip\"><FONT Size=\"-1\"\n"
                        "\t\t\t\tColor=\"#A0B0C0\">\n\t\t\t\t1 -&gt; Next</FONT></P>"),
              std::string::npos);
    EXPECT_NE(page.find("ID = 'nextMonthDay6' >"), std::string::npos);
    EXPECT_EQ(page.find("nextMonthDay7"), std::string::npos);
}

TEST(HTMLPage, TitleRuleAndBorderWidth)
{
    // The profile's title is used only when it is not empty and the head text holds more than
    // blanks; otherwise the month and year stand in. The border width may have blanks around it,
    // and an empty, non-numeric or negative one becomes 1.
    struct Case {
        const char* title;
        const char* head;
        const char* width;
        std::string titleLine;
        std::string borderStart;
    } cases[] = {
        {"Ours", "<meta>", "3", "\t<TITLE>Ours</TITLE>", "<P><TABLE BORDER=3 CELLSPACING"},
        {"Ours", "", "", "\t<TITLE>M 2001</TITLE>", "<P><TABLE BORDER=1 CELLSPACING"},
        {"Ours", "  \r\t ", "x", "\t<TITLE>M 2001</TITLE>", "<P><TABLE BORDER=1 CELLSPACING"},
        {"", "<meta>", " 12 ", "\t<TITLE>M 2001</TITLE>", "<P><TABLE BORDER=12 CELLSPACING"},
        {"A & B's", "<meta>", "-1", "\t<TITLE>A &amp; B&#39;s</TITLE>", "<P><TABLE BORDER=1 CELLSPACING"},
    };
    const HTMLPageMonth m = laidOut("M", 1, 2001, 1, 31, 31);
    for (const Case& c : cases) {
        HTMLExportOpts profile;
        profile.pageTitle = c.title;
        profile.headTag = c.head;
        profile.calendarLineWidth = c.width;
        const std::vector<std::string> page =
            lines(htmlMonthPage(m, &profile, plainWindow(), kUserFlags, false, kVersion));
        EXPECT_EQ(page[7], c.titleLine) << c.title << " / " << c.head;
        // rfind from position 0 can match only at the start, so this tests how the line begins.
        EXPECT_EQ(page[12].rfind(c.borderStart, 0), 0u) << page[12];
    }
    // Without a profile the title is always the month's.
    EXPECT_EQ(lines(htmlMonthPage(m, nullptr, plainWindow(), kUserFlags, false, kVersion))[7],
              "\t<TITLE>M 2001</TITLE>");
}

TEST(HTMLPage, ColourMapping)
{
    HTMLExportOpts p;
    // Five different colours, so that a wrong choice shows in the result.
    p.calendarFontColor = QColor(1, 1, 1);
    p.flag1Color = QColor(0x11, 0, 0);
    p.flag2Color = QColor(0x22, 0, 0);
    p.flag3Color = QColor(0x33, 0, 0);
    p.flag4Color = QColor(0x44, 0, 0);
    struct Case {
        QColor cell;
        std::array<QColor, 4> user;
        QColor withProfile;
    } cases[] = {
        {kBlue, kUserFlags, p.flag2Color},
        {kYellow, kUserFlags, p.flag4Color},
        {QColor(9, 9, 9), kUserFlags, p.calendarFontColor},
        {kRed, {kRed, kBlue, kRed, kYellow}, p.flag1Color},  // equal flag colours: the lower one
        {kGreen, {kRed, kBlue, kGreen, kGreen}, p.flag3Color},
        {kBlack, {kRed, QColor(0, 0, 0), kGreen, kYellow}, p.flag2Color}, // an empty entry is black
    };
    // The cell's colour is looked up among the user's four flags, and the first match picks the
    // profile's flag of the same number; without a match calendarFontColor is used. Without a
    // profile the cell's colour comes back unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(convertUserColorToProfileColor(c.cell, &p, c.user), c.withProfile) << c.cell.name().toStdString();
        EXPECT_EQ(convertUserColorToProfileColor(c.cell, nullptr, c.user), c.cell);
    }
}

TEST(HTMLPage, TodayScriptIsExact)
{
    // The month is passed counting from 1, which is why the script adds 1 to getMonth, whose
    // January is 0. The script looks for the id 'day' plus the date, so it depends on the ids the
    // cells are given.
    const std::string script = addDateHighlightJavascript("F9FF00", 3, 2006);
    EXPECT_EQ(script,
              "<script language=\"Javascript\" type=\"text/javascript\">\r<!--\r\r"
              "\tvar month = 3;\r\tvar year = 2006;\r\tvar now = new Date();\r\tvar correctYear = now.getYear();\r\r"
              "\tif (correctYear < 2000) correctYear += 1900;\r\r"
              "\tif (correctYear == year && now.getMonth() + 1 == month) {\r"
              "\t\tdocument.getElementById('day'+now.getDate()).style.backgroundColor = '#F9FF00';\r"
              "\t}\r-->\r</script>");
    EXPECT_EQ(std::count(script.begin(), script.end(), '\r'), 14);
    // The script breaks its lines with CR alone, so its inner lines do not count in lines().
    EXPECT_EQ(script.find('\n'), std::string::npos);
}

TEST(HTMLPage, HelpersAndFileName)
{
    EXPECT_EQ(tabLevel(-1), "");
    EXPECT_EQ(tabLevel(0), "");
    EXPECT_EQ(tabLevel(3), "\t\t\t");
    // CR LF is one break, while LF CR is two, because the LF already ends a line by itself.
    EXPECT_EQ(convertLineBreaksToHTML("a\r\nb\rc\nd\n\re"), "a<br>b<br>c<br>d<br><br>e");
    EXPECT_EQ(htmlPageFileName("November", 2008), "November_2008.html");
    // Slashes in the month name become hyphens, so the result stays one file name and not a path
    // into another folder.
    EXPECT_EQ(htmlPageFileName("../Nov/", 2008), "..-Nov-_2008.html");
}
