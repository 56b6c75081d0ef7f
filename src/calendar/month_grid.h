#pragma once
// The shown month as the 42 DayCells of a calendar window, with their flags, the weekday
// headers and the grid lines, and the operations that map, flag, lay out, save and load a
// month on them. CalWindow derives from it; a print window or a test uses it the same way.

#include <array>
#include <string>

#include <QColor>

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

class MonthGrid {
public:
    MonthGrid();
    virtual ~MonthGrid() = default;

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

    // Printing and layout state.
    bool printWorkWeek = false;
    bool forceFitPage = false;
    int calPrintWidth = 0;
    int calPrintHeight = 0;
    bool forcePrint = false;
    bool drawOnlyWorkweek = false;
    bool printingNow = false;
    std::string clipWhichSide;
    int printDateSquareLimit = 0;

    // Position of the last mouse-down, in window coordinates.
    int mX = 0;
    int mY = 0;

    // --- the month on the cells ---
    void initCalendar();
    void initCalDates();
    void clearCal();
    // The entry of day d (number line removed, line feeds as CR); "" for a day outside the month.
    std::string getDateText(int d) const;
    bool figureMouseLocation(int i) const;
    void editThisLocation();
    int displayThisLocation() const;
    void setWeekDayNames();
    static std::string unEscapeAmpersands(const std::string& s);

    // --- flags ---
    void flag(int d, const std::string& colour);
    bool flagCheck(int d) const;
    void deflag(int d);
    void clearAllFlags();
    void clearAllColors();
    void deflagAllDates();
    void menuClearCal();

    // --- layout ---
    void calibrateCalWindow();
    void calibrateCalWindowForWorkWeek(const std::string& side);

    // --- the month file ---
    std::string convertToSavedFormat() const;
    // Writes the shown month as the current calendar's MonthFile (nothing while printing).
    void autosave();

    // --- what the window provides ---
    // Width and Height of the content area.
    virtual int gridWidth() const { return 625; }
    virtual int gridHeight() const { return 443; }
    // Opens the day editor for day d of the shown month.
    virtual void editDay(int) {}
    virtual void closeDateInfoViewer() {}
    // The cells, headers or lines changed: redraw.
    virtual void gridChanged() {}
};
