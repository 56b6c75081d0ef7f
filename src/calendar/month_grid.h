#pragma once
// The shown month as the 42 DayCells of a calendar window, with their flags, the weekday
// headers and the grid lines, and the operations that map, flag, lay out, save and load a
// month on them. The calendar window holds one and draws it; a print job or a test lays out
// one of its own. The grid is handed what it shows (the calendar and month) and how (the
// display preferences); it reads nothing else of the program and knows no widget: what it
// tells or asks of the window that shows it goes through a GridObserver.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <QColor>
#include <QPoint>

#include "calendar/calendar_choice.h"
#include "calendar/display_prefs.h"
#include "calendar/month_file.h"

class FolderItem;

struct DayCell {
    std::string Text; // day number, line break, entry ("&&" for a typed "&")
    QColor TextColor{0, 0, 0};
    std::string font = "System";
    int TextSize = 9;
    int Left = 0;
    int Top = 0;
    int Width = 87;
    int Height = 70;
};

struct WeekDayHeader {
    std::string Text;
    QColor TextColor{0, 0, 0};
    std::string font = "System";
    int TextSize = 12;
    int Left = 0;
    int Top = 55;
    int Width = 0;
    int Height = 18;
};

struct GridLine {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    QColor color{0, 0, 0};
};

// What a grid tells, and asks of, the window that shows it.
class GridObserver {
public:
    // Width and Height of the area the grid is laid out in: the window's content area.
    virtual int gridWidth() const = 0;
    virtual int gridHeight() const = 0;
    // The cells, headers or lines changed: redraw.
    virtual void gridChanged() = 0;
    // The quick flag colour names or the checked item changed.
    virtual void quickFlagMenuChanged() = 0;
    // The cells moved: the date info viewer laid over one of them goes out of sight.
    virtual void closeDateInfoViewer() = 0;

protected:
    ~GridObserver() = default;
};

// How a grid is laid out for a printed page or a picture rather than for its window: the area
// the printed calendar takes, and whether a layout takes that area's size instead of the
// window's. Every layout of the grid uses it, the one a month change makes among them.
struct PrintLayout {
    int calPrintWidth = 0;
    int calPrintHeight = 0;
    bool forcePrint = false;
    // Laid out as a work week: a new size lays it out as one again.
    bool drawOnlyWorkweek = false;
};

class MonthGrid {
public:
    MonthGrid();

    // --- what the grid shows and how ---
    // A grid starts with a calendar choice and preferences of its own; the calendar window
    // shares the application's, so a change on either side is seen by both, and with them
    // what makes sure the calendar's folder is there (or names another calendar when it is
    // gone) before a save to the shown month's own file.
    void share(CalendarChoice& calendar, DisplayPrefs& prefs, std::function<void()> ensureCalendarFolder = {});
    CalendarChoice& calendar() { return *values_.calendar; }
    const CalendarChoice& calendar() const { return *values_.calendar; }
    DisplayPrefs& prefs() { return *values_.prefs; }
    const DisplayPrefs& prefs() const { return *values_.prefs; }

    // --- the window that shows the grid ---
    // A grid no window shows (a print page, a test's) tells no one and is laid out at a size
    // of its own, 625 by 443 until it is given another.
    void setObserver(GridObserver* observer) { values_.observer = observer; }
    void setGridSize(int width, int height);
    int gridWidth() const { return values_.observer ? values_.observer->gridWidth() : values_.width; }
    int gridHeight() const { return values_.observer ? values_.observer->gridHeight() : values_.height; }
    // Tells the window that the cells, headers or lines changed.
    void gridChanged();

    // Controls of the grid, addressed as the window addresses them: StaticText1[1..42],
    // WeekDay[1..7], Horz[0..7], Vert[0..7]. Entry 0 of the 1-based arrays belongs to no control.
    std::array<DayCell, 43> StaticText1;
    std::array<WeekDayHeader, 8> WeekDay;
    std::array<GridLine, 8> Horz;
    std::array<GridLine, 8> Vert;

    std::array<bool, 43> hasFlag{};
    std::array<std::string, 43> flagColor;
    int startdate = 0;
    int daysInMonth = 0;
    int whereToEnd = 0;
    std::string quickFlagColor;
    // The "Quick Flag Color" submenu as the grid keeps it: the four item texts (an item the
    // calendar has not named keeps the text it has; an empty name is a name) and the checked
    // item; the observer is told when they change, and the menu shows them.
    std::array<std::optional<std::string>, 4> quickFlagNames;
    int quickFlagChecked = 0;

    // A print job's grid: never saved, and a month change does not redraw it.
    bool printingNow = false;
    // The number of day cells a page draws (28, 35 or 42), as the last layout left it.
    int printDateSquareLimit = 0;

    // --- the month on the cells ---
    void initCalendar();
    void initCalDates();
    void clearCal();
    // The entry of day d (number line removed, line feeds as CR); "" for a day outside the month.
    std::string getDateText(int d) const;
    // The day of the shown month whose cell holds `point` (window coordinates), edges included;
    // 0 for none (a neighbouring month's cell, the title, the headers). A point on an edge two
    // days' cells share gives the earlier day, or with `SharedEdge::Later` the later one.
    enum class SharedEdge { Earlier, Later };
    int dayAt(QPoint point, SharedEdge shared) const;
    void setWeekDayNames();
    // "&&" read as "&".
    static std::string unEscapeAmpersands(std::string s);
    // The title of the shown month: its name, a blank and the year; "" before a month is set.
    std::string monthTitle() const;

    // --- flags ---
    void flag(int d, const std::string& colour);
    // Flags a cell by its CellIndex, whichever month's day it shows.
    void flagCell(int cell, const std::string& colour);
    bool flagCheck(int d) const;
    void deflag(int d);
    void clearAllFlags();
    void clearAllColors();
    void deflagAllDates();
    void menuClearCal();
    void setSubMenuColors();
    bool _sub1_Action(int index);

    // --- day text colours ---
    // Colours the unflagged days of the shown month (a ColorString).
    void changeDateColor(const std::string& colour);
    // Colours the unflagged cells of the neighbouring months (a HexColorString).
    void changePrevNextDateColor(const std::string& hex);
    // The colours in force: a colour whose switch is off (or that is empty) gives black for
    // the month's days and 75778A for the neighbouring months' days.
    std::string dateColorString() const;
    std::string prevNextColorHex() const;

    // --- layout ---
    const PrintLayout& printLayout() const { return printLayout_; }
    void setPrintLayout(const PrintLayout& layout) { printLayout_ = layout; }
    void calibrateCalWindow();
    void calibrateCalWindowForWorkWeek(const std::string& side);
    // The one conversion of a double-precision position to whole pixels (to nearest).
    static int toPixel(double v);

    // --- the month file ---
    std::string convertToSavedFormat() const;
    // The same as pieces that point into the cells: valid while the cells are unchanged.
    MonthFile::Encoded encodeShownMonth() const;
    // The MonthFile of the shown month in the current calendar's folder; a null item when the
    // calendar or the month's name cannot name a file there.
    FolderItem shownMonthFile() const;
    // Writes the shown month to *f; when f is null or *f is a null item, to shownMonthFile()
    // after making sure the calendar's folder exists, and *f (if given) receives that file.
    // Writes nothing while printing. On failure the old file stays whole, the user is told
    // which month could not be saved and why, and the result is false.
    [[nodiscard]] bool save(FolderItem* f = nullptr);
    // The save made on leaving the month (a move, a close, the end of the session): to
    // shownMonthFile(), and only when something is to be kept. A month shown as its file gave
    // it is not written over a file that held another month, was damaged or could not be read,
    // nor where there was no file; a file that already holds exactly the month is left
    // untouched. A missing calendar folder fails the save unless `folder` says to make it.
    enum class MissingFolder { Fails, IsMade };
    [[nodiscard]] bool autosave(MissingFolder folder = MissingFolder::Fails);
    // What a file's header (its calendar and month) decides. A file the user picks or hands in
    // is shown as the month its header names, and makes the calendar it names current. A month
    // loaded by its name from the current calendar's folder takes only its days: the folder
    // says whose it is and the name which month, so a copied or renamed file can never make a
    // later save write over another calendar's or another month's file.
    enum class Header { Decides, Ignored };
    // Loads a MonthFile or a LegacyMonthFile; other files are ignored.
    // True when a month was loaded. A file that could not be loaded leaves a month loaded by
    // its name blank, with its day numbers. A file that is damaged or cannot be read is noted
    // before the user is told, so no save made meanwhile can write over it.
    [[nodiscard]] bool openfile(const FolderItem& f, Header header = Header::Decides);
    [[nodiscard]] bool openfileFromBytes(const std::string& fileName, const std::string& bytes, Header header = Header::Decides);
    [[nodiscard]] bool openOldFileFromBytes(const std::string& fileName, const std::string& bytes,
                              Header header = Header::Decides);

    // --- month switching ---
    // Shows that month of that year: the cells rebuilt, the month's file loaded from the
    // current calendar when there is one, coloured, laid out and redrawn (no redraw while
    // printing). Saves nothing. A month outside 1..12 or a year outside kFirstYear..kLastYear
    // only beeps; the result says whether the month changed.
    [[nodiscard]] bool changeMonth(int month, int year);
    // Loads the days of the file of that name in the current calendar's folder when it exists;
    // its header's calendar and month are not taken.
    [[nodiscard]] bool openIfFileExists(const std::string& name);

    // CellIndex of day d, or 0 when d is not a day of the shown month.
    int cellOfDay(int d) const;

private:
    void quickFlagMenuChanged();
    void closeDateInfoViewer();

    // Runs before a save to the shown month's own file (see share()).
    std::function<void()> ensureCalendarFolder;

    // Where the shown month came from, which decides what a save on leaving it may write.
    enum class Origin {
        Unknown,    // not noted: saved as it always was
        NoFile,     // no file: nothing to keep while the month is as it was shown
        Own,        // its own file, whole
        Foreign,    // a file whose header names another month or year
        Damaged,    // a file cut short: what it held is shown
        Unreadable, // a file that could not be read: the blank month is shown
    };
    struct Shown {
        Origin origin = Origin::Unknown;
        std::filesystem::path file; // the file it was read from
        int heldMonth = 0;          // Foreign: the month and year its header names
        int heldYear = 0;
        bool holdsMoreDays = false; // Foreign: entries or flags past the shown month's last day
        std::size_t days = 0;       // daysFingerprint() as it was shown
        std::string stamp;          // fileStamp() of the file as it was read
    };
    // What loading a file onto the cells gave; `problem` is told once the origin is noted.
    struct Loaded {
        bool shown = false;
        Origin origin = Origin::Unknown;
        std::string problem{};
        int heldMonth = 0;
        int heldYear = 0;
        bool holdsMoreDays = false;
    };
    Loaded showMonthFile(const std::string& fileName, std::optional<MonthFile::Month> m, Header header);
    Loaded showBytes(const std::string& fileName, const std::string& bytes, Header header);
    Loaded showLegacy(const std::string& fileName, const std::string& bytes, Header header);
    // Notes where the cells came from, then tells the user what went wrong, if anything.
    [[nodiscard]] bool finishLoading(const std::filesystem::path& file, const Loaded& loaded, Header header);
    void noteShown(Origin origin, const std::filesystem::path& file);
    // A hash of the shown month's calendar, month and days: whether it changed since shown.
    std::size_t daysFingerprint() const;
    bool unchangedSinceShown() const;
    // The size and time of last change of a file, "" when there is none: whether it changed.
    static std::string fileStamp(const std::filesystem::path& file);
    // Writes the shown month to `file`; `onLeaving` writes only what autosave() keeps.
    [[nodiscard]] bool writeShownMonth(const FolderItem& file, bool onLeaving);
    // Moves the file the shown month came from out of the way of its first save, when it holds
    // what that save would lose. False when it could not be moved.
    [[nodiscard]] bool keepBeside(const FolderItem& file);

    PrintLayout printLayout_;
    Shown shown_;
    // Files looked up by name whose problem the user has been told of: browsing past a damaged
    // file tells it once, not at every visit.
    std::set<std::filesystem::path> told_;

    // What the grid was handed, or its own values, and the window that shows it. A copy of a
    // grid copies the cells, not this: a new grid starts with values of its own and no window,
    // an assigned one keeps what it had.
    struct Values {
        Values() = default;
        Values(const Values&) {}
        Values& operator=(const Values&) { return *this; }
        CalendarChoice ownCalendar;
        DisplayPrefs ownPrefs;
        CalendarChoice* calendar = &ownCalendar;
        DisplayPrefs* prefs = &ownPrefs;
        GridObserver* observer = nullptr;
        int width = 625;
        int height = 443;
    };

    Values values_;
};

// A month or a year as the Change Month sheet's field holds it, as changeMonth takes it: the
// decimal value at the text's start, or 0 (neither a month nor a year) when that is no whole
// number.
int typedMonthOrYear(std::string_view typed);
