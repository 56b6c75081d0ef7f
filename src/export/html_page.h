#pragma once
// The HTML page of one shown month: a style rule that clips the day cells or lets the rows
// grow, a head with the title and the profile's head text, the month's name as a heading and
// an 800 by 600 table of the weekday headers and the month's week rows, then the today script
// when the profile asks for it and a closing comment with the version.
//
// User text never becomes markup: day texts, weekday names, the month's name, the page title
// and a cell's ID are read with "&&" as "&", then & < > " ' are escaped, control characters
// other than tab and line breaks (which HTML does not allow) are left out, and line breaks
// become <br>. Only a profile's head text is written raw, since it is markup by design. The border
// width is written as digits and every colour as six hexadecimal digits, so no value can end
// an attribute early.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <QColor>

#include "calendar/html_export_opts.h"

class ByteSink;
class MonthGrid;

// The shown month as the calendar window holds it.
struct HTMLPageMonth {
    std::string monthName;
    int month = 1;
    int year = 2000;
    int startdate = 1;   // CellIndex of day 1
    int daysInMonth = 31;
    std::array<std::string, 7> weekDayNames; // in column order
    struct Cell {
        std::string text; // as stored: day number, line break, entry, "&&" for "&"
        QColor color;
    };
    std::array<Cell, 42> cells; // CellIndex 1 to 42 at 0 to 41
    // HexColorString of the neighbouring months' days.
    std::string prevNextColorHex = "75778A";
};

// What an export without a profile takes from the calendar window.
struct WindowColours {
    QColor weekDayHeader;             // the first weekday header's text colour
    QColor gridLine;                  // the line below the weekday headers
    std::optional<QColor> background; // only when the window has a colour of its own
};

struct PageVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

// The cells, headers and numbers of a grid, with the month's name and number.
HTMLPageMonth htmlPageMonthOf(const MonthGrid& grid, const std::string& monthName, int month, int year,
                              const std::string& prevNextColorHex);

// The page profile of an export without a profile: the defaults, coloured by the window.
HTMLExportOpts windowPageProfile(const WindowColours& window);

// A day text's colour on the page: the user's flag colour k (1 to 4, the first equal one)
// becomes the profile's flag k colour, any other colour its text colour; without a profile the
// colour stays.
QColor convertUserColorToProfileColor(const QColor& colour, const HTMLExportOpts* profile,
                                      const std::array<QColor, 4>& userFlagColours);

// The script that paints today's cell when the page is viewed in its own month. Its lines are
// joined by CR.
std::string addDateHighlightJavascript(const std::string& hexColour, int month, int year);

// CR LF, CR and LF each become <br>.
std::string convertLineBreaksToHTML(const std::string& text);
// n TABs; none for n up to 0.
std::string tabLevel(int n);
// A stored text as page text: "&&" read as "&", markup characters escaped, control characters
// other than tab, CR and LF left out, line breaks <br>.
std::string htmlText(std::string_view stored);
// The same appended to `out` a run at a time, so a long day text reaches the page uncopied.
void appendHTMLText(ByteSink& out, std::string_view stored);

// The whole page, written to `out` as it is made. With a profile its colours, title, head text
// and highlight apply; without one (nullptr) the page takes the window's colours and each day
// keeps its own. Lines end LF.
void writeHTMLMonthPage(ByteSink& out, const HTMLPageMonth& month, const HTMLExportOpts* profile,
                        const WindowColours& window, const std::array<QColor, 4>& userFlagColours, bool noClipping,
                        const PageVersion& version);
// The same page in memory.
std::string htmlMonthPage(const HTMLPageMonth& month, const HTMLExportOpts* profile, const WindowColours& window,
                          const std::array<QColor, 4>& userFlagColours, bool noClipping, const PageVersion& version);

// The name proposed for the page: the month's name, "_", the year and ".html".
std::string htmlPageFileName(const std::string& monthName, int year);
