#include "export/html_page.h"

#include <algorithm>
#include <array>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "calendar/color_helpers.h"
#include "calendar/month_grid.h"
#include "calendar/week_rows.h"
#include "framework/folder_item.h"
#include "framework/text.h"

namespace {

std::string hex(const QColor& c) { return convertColorToHex(c); }

// A stored HexColorString as six digits whatever it holds.
std::string sixDigits(const std::string& hexString) { return hex(convertHexToColor(hexString)); }

std::string borderWidth(const std::string& width)
{
    const std::string w = text::trim(width);
    return !w.empty() && text::isDigits(w) ? w : std::string("1");
}

std::string firstLine(const std::string& s) { return s.substr(0, s.find_first_of("\r\n")); }

// The page's lines, each after its tabs and ended by LF, as they are made.
class PageWriter {
public:
    explicit PageWriter(ByteSink& out) : out_(out) {}
    void line(int tabs, std::string_view s)
    {
        lineStart(tabs);
        out_.append(s);
        out_.append("\n");
    }
    // A line of its tabs, the stored text as page text, then `tail`.
    void textLine(int tabs, std::string_view stored, std::string_view tail)
    {
        lineStart(tabs);
        appendHTMLText(out_, stored);
        out_.append(tail);
        out_.append("\n");
    }

private:
    void lineStart(int tabs) { out_.append(tabLevel(tabs)); }

    ByteSink& out_;
};

std::string idPart(const HTMLPageMonth& m, int i, int row)
{
    const std::string first = firstLine(m.cells[static_cast<std::size_t>(i - 1)].text);
    const int lastDay = m.startdate + m.daysInMonth - 1;
    if (first.empty())
        return ">";
    if (row == 1 && i < m.startdate)
        return "ID = 'prevMonthDay" + std::to_string(i) + "' >";
    if ((row == 5 || row == 6) && i > lastDay)
        return "ID = 'nextMonthDay" + std::to_string(i - lastDay) + "' >";
    return "ID = 'day" + htmlText(text::trim(first)) + "' >";
}

// A control character other than tab, CR and LF (C0, DEL, or C1 in its UTF-8 form), which
// HTML does not allow in a page: it shows nothing, so it is left out. Returns its length in
// bytes, 0 for any other character.
std::size_t controlCharacterAt(std::string_view s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F)
        return 1;
    if (c == 0xC2 && i + 1 < s.size()) {
        const auto next = static_cast<unsigned char>(s[i + 1]);
        return next >= 0x80 && next <= 0x9F ? 2 : 0;
    }
    return 0;
}

// Besides the C0 controls, the bytes at which a run of plain page text stops: markup
// characters, DEL and the first byte of a C1 control's UTF-8 form. The table and the block
// scan below both take them from here, so the two cannot disagree on them.
constexpr std::array<char, 7> kRunStopBytes = {'&', '<', '>', '"', '\'', '\x7F', '\xC2'};
// Every byte at which a run stops: those and the C0 controls but the tab (line breaks stop it).
constexpr std::array<bool, 256> kRunStops = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c)
        stops[static_cast<std::size_t>(c)] = c != '\t';
    for (char c : kRunStopBytes)
        stops[static_cast<unsigned char>(c)] = true;
    return stops;
}();

#ifdef __SSE2__
// Whether any of the 16 bytes at p may stop a run (a tab is let through here, and passed over
// byte by byte): whole blocks of plain text are passed over at once, so a long entry is scanned
// several times faster than byte by byte.
bool mayStopRun(const char* p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i control = _mm_set1_epi8(0x1F);
    __m128i stops = _mm_cmpeq_epi8(_mm_max_epu8(v, control), control); // 0x00 to 0x1F
    for (char c : kRunStopBytes)
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
    return _mm_movemask_epi8(stops) != 0;
}
constexpr std::size_t kBlock = 16;
#endif

// Where the run of plain text from `from` ends: the next byte that stops it, or s.size().
std::size_t runEnd(std::string_view s, std::size_t from)
{
    std::size_t i = from;
    for (;;) {
#ifdef __SSE2__
        while (i + kBlock <= s.size() && !mayStopRun(s.data() + i))
            i += kBlock;
        const std::size_t end = std::min(i + kBlock, s.size());
#else
        const std::size_t end = s.size();
#endif
        for (; i < end; ++i) {
            if (kRunStops[static_cast<unsigned char>(s[i])])
                return i;
        }
        if (i == s.size())
            return i;
    }
}

} // namespace

HTMLPageMonth htmlPageMonthOf(const MonthGrid& grid, const std::string& monthName, int month, int year,
                              const std::string& prevNextColorHex)
{
    HTMLPageMonth m;
    m.monthName = monthName;
    m.month = month;
    m.year = year;
    m.startdate = grid.startdate;
    m.daysInMonth = grid.daysInMonth;
    for (std::size_t k = 0; k < 7; ++k)
        m.weekDayNames[k] = grid.WeekDay[k + 1].Text;
    for (std::size_t i = 0; i < 42; ++i)
        m.cells[i] = {grid.StaticText1[i + 1].Text, grid.StaticText1[i + 1].TextColor};
    m.prevNextColorHex = prevNextColorHex;
    return m;
}

HTMLExportOpts windowPageProfile(const WindowColours& window)
{
    HTMLExportOpts p;
    if (window.background)
        p.calendarBackgroundColor = *window.background;
    p.calendarLineColor = window.gridLine;
    p.calendarTitleColor = window.weekDayHeader;
    p.calendarWeekDayHeaderColor = window.weekDayHeader;
    return p;
}

QColor convertUserColorToProfileColor(const QColor& colour, const HTMLExportOpts* profile,
                                      const std::array<QColor, 4>& userFlagColours)
{
    if (!profile)
        return colour;
    const QColor* flagColours[] = {&profile->flag1Color, &profile->flag2Color, &profile->flag3Color,
                                   &profile->flag4Color};
    const QRgb rgb = colour.rgb();
    for (std::size_t k = 0; k < 4; ++k) {
        if (userFlagColours[k].rgb() == rgb)
            return *flagColours[k];
    }
    return profile->calendarFontColor;
}

std::string addDateHighlightJavascript(const std::string& hexColour, int month, int year)
{
    const std::string lines[] = {
        "<script language=\"Javascript\" type=\"text/javascript\">",
        "<!--",
        "",
        "\tvar month = " + std::to_string(month) + ";",
        "\tvar year = " + std::to_string(year) + ";",
        "\tvar now = new Date();",
        "\tvar correctYear = now.getYear();",
        "",
        "\tif (correctYear < 2000) correctYear += 1900;",
        "",
        "\tif (correctYear == year && now.getMonth() + 1 == month) {",
        "\t\tdocument.getElementById('day'+now.getDate()).style.backgroundColor = '#" + hexColour + "';",
        "\t}",
        "-->",
        "</script>",
    };
    std::string out = lines[0];
    for (std::size_t k = 1; k < std::size(lines); ++k) {
        out += '\r';
        out += lines[k];
    }
    return out;
}

std::string convertLineBreaksToHTML(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            out += "<br>";
            ++i;
        } else if (s[i] == '\r' || s[i] == '\n') {
            out += "<br>";
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string tabLevel(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), '\t') : std::string(); }

// One pass over the stored text does what reading "&&" as "&", leaving out control characters,
// escaping and turning line breaks into <br> do one after the other: plain runs go out whole.
void appendHTMLText(ByteSink& out, std::string_view s)
{
    std::size_t run = 0; // the start of the plain run not yet written
    std::size_t i = 0;
    for (;;) {
        i = runEnd(s, i);
        if (i == s.size())
            break;
        std::string_view replacement;
        std::size_t length = controlCharacterAt(s, i);
        if (length == 0) {
            length = 1;
            switch (s[i]) {
            case '&':
                replacement = "&amp;";
                if (i + 1 < s.size() && s[i + 1] == '&') // "&&" is one "&"
                    length = 2;
                break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '"': replacement = "&quot;"; break;
            case '\'': replacement = "&#39;"; break;
            case '\n': replacement = "<br>"; break;
            case '\r': {
                // CR LF is one break, even with control characters (left out) between them.
                replacement = "<br>";
                std::size_t next = i + 1;
                while (next < s.size() && controlCharacterAt(s, next) > 0)
                    next += controlCharacterAt(s, next);
                if (next < s.size() && s[next] == '\n')
                    length = next + 1 - i;
                break;
            }
            default: // the first byte of an ordinary character: the run goes on
                ++i;
                continue;
            }
        }
        out.append(s.substr(run, i - run));
        out.append(replacement);
        i += length;
        run = i;
    }
    out.append(s.substr(run));
}

std::string htmlText(std::string_view stored)
{
    StringSink out;
    appendHTMLText(out, stored);
    return out.take();
}

void writeHTMLMonthPage(ByteSink& out, const HTMLPageMonth& m, const HTMLExportOpts* profile,
                        const WindowColours& window, const std::array<QColor, 4>& userFlagColours, bool noClipping,
                        const PageVersion& version)
{
    const HTMLExportOpts page = profile ? *profile : windowPageProfile(window);
    const std::string monthAndYear = htmlText(m.monthName) + " " + std::to_string(m.year);
    PageWriter w(out);
    w.line(0, "<HTML>");
    w.line(0, "<STYLE type=\"text/css\">");
    w.line(1, noClipping ? ".heightClip { height:auto; width:auto; }"
                         : ".heightClip { height:110; width:110; overflow:hidden; }");
    w.line(0, "</STYLE>");
    w.line(0, "");
    w.line(0, "<HEAD>");
    w.line(1, "<Meta HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; charset=utf-8\">");
    const bool ownTitle = !page.pageTitle.empty() && !text::trim(page.headTag).empty();
    w.line(1, "<TITLE>" + (ownTitle ? htmlText(page.pageTitle) : monthAndYear) + "</TITLE>");
    w.line(1, page.headTag);
    w.line(0, "</HEAD>");
    w.line(0, "<BODY BGCOLOR=\"#" + hex(page.pageColor) + "\">");
    w.line(0, "<P ALIGN=center> <FONT Size=\"+3\"COLOR=\"#" + hex(page.calendarTitleColor) + "\" >" + monthAndYear +
                  "</FONT></P>");
    w.line(0, "<P><TABLE BORDER=" + borderWidth(page.calendarLineWidth) +
                  " CELLSPACING=0 HEIGHT=600 WIDTH=800 ALIGN=center BORDERCOLOR=\"#" + hex(page.calendarLineColor) +
                  "\"");
    w.line(1, "BGCOLOR=\"#" + hex(page.calendarBackgroundColor) + "\">");
    w.line(1, "<TR>");
    for (const std::string& name : m.weekDayNames) {
        w.line(2, "<TD VALIGN=middle ALIGN=center WIDTH=100 HEIGHT=10>");
        w.line(3, "<P><FONT Color=\"#" + hex(page.calendarWeekDayHeaderColor) + "\"> " + htmlText(name) +
                      "</FONT></P>");
        w.line(2, "</TD>");
    }
    w.line(1, "</TR>");

    const int whereToEnd = m.startdate + m.daysInMonth;
    const int rows = weekRows(whereToEnd);
    const std::string neighbourColour = sixDigits(m.prevNextColorHex);
    for (int row = 1; row <= rows; ++row) {
        w.line(1, "<TR>");
        for (int i = 7 * row - 6; i <= 7 * row; ++i) {
            const HTMLPageMonth::Cell& cell = m.cells[static_cast<std::size_t>(i - 1)];
            const bool neighbour = (row == 1 && i < m.startdate) || (row >= 5 && i >= whereToEnd);
            const std::string colour =
                neighbour ? neighbourColour : hex(convertUserColorToProfileColor(cell.color, profile, userFlagColours));
            w.line(2, "<TD VALIGN=top WIDTH=100 Height=100 " + idPart(m, i, row));
            w.line(3, "<P class=\"heightClip\"><FONT Size=\"-1\"");
            w.line(4, "Color=\"#" + colour + "\">");
            w.textLine(4, cell.text, "</FONT></P>");
        }
        w.line(1, "</TR>");
    }
    w.line(0, "</TABLE>");
    w.line(0, "</BODY>");
    w.line(0, "</HTML>");
    if (page.dayHighlight)
        w.line(0, addDateHighlightJavascript(hex(page.dayHighlightColor), m.month, m.year));
    w.line(0, "<!-- This page created with Tibbet " + std::to_string(version.major) + "." +
                  std::to_string(version.minor) + "." + std::to_string(version.patch) + " -->");
}

std::string htmlMonthPage(const HTMLPageMonth& month, const HTMLExportOpts* profile, const WindowColours& window,
                          const std::array<QColor, 4>& userFlagColours, bool noClipping, const PageVersion& version)
{
    StringSink out;
    writeHTMLMonthPage(out, month, profile, window, userFlagColours, noClipping, version);
    return out.take();
}

std::string htmlPageFileName(const std::string& monthName, int year)
{
    return safeFileName(monthName + "_" + std::to_string(year) + ".html");
}
