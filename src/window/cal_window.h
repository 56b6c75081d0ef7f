#pragma once
// The calendar window: one month of the current calendar. The month itself (cells, flags,
// lines, layout) is the MonthGrid it holds; one GridView paints it, and the window is the
// grid's observer. The application makes the window with what it works on and keeps it;
// the day-editing dialogs are handed the window's grid when they are shown. What the window
// keeps of its own (the page setup, the background, the press and the controls) is private:
// the application reaches it through the operations below, a user through the named
// controls, the menus and the files written.

#include <memory>
#include <string>

#include <QImage>
#include <QMainWindow>

#include "calendar/month_grid.h"
#include "framework/folder_item.h"
#include "render/cell_text.h"
#include "render/month_page.h"
#include "window/cal_window_context.h"
#include "window/month_buttons.h"

class GridView;
class PrinterSetup;
class QPainter;
struct PrintJobChoice;
struct PrintSource;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;

class CalWindow : public QMainWindow, private GridObserver {
    Q_OBJECT
public:
    // A new window is hidden; its grid shares the context's calendar and preferences.
    explicit CalWindow(const CalWindowContext& context);
    ~CalWindow() override;

    // The shown month: its cells, flags, layout and month files, which the application and the
    // day-editing dialogs work on.
    MonthGrid& grid() { return grid_; }
    const MonthGrid& grid() const { return grid_; }

    // --- opening and closing ---
    // Gives the window the menu bar and binds its commands by item name; doing it again
    // changes nothing.
    void AddMenuHandlers();
    // The window's part of the menu update: the items it enables while it is in front.
    void Event_EnableMenuItems();
    // Saves the shown month and then the preferences, as closing does. A month that cannot be
    // saved has been reported: with `mayStop` (the close box) the close stops there and false is
    // given, the window staying with the month; the session's end saves the preferences all the
    // same.
    bool Event_Close(bool mayStop = false);
    // Loads App.date's month of the current calendar (its MonthFile, else its LegacyMonthFile,
    // else an empty month).
    void loadShownMonth();
    void openfileFromBytes(const std::string& fileName, const std::string& bytes);
    // Saves the shown month to the current calendar's MonthFile as leaving it does, making a
    // calendar folder that has gone missing again.
    [[nodiscard]] bool saveShownMonth();
    // How many of those saves have failed so far (each was told).
    int failedMonthSaves() const { return failedMonthSaves_; }

    // --- appearance ---
    // Where the preferences shown come from, which decides how much of them is shown.
    enum class PrefsFrom {
        // An older preferences file: the day text's font and size.
        OlderFile,
        // A calendar's preferences file: the fonts and sizes, the weekday headers (a colour
        // whose switch is off leaves black), the grid lines, the background colour, and the
        // background picture when the file switches it on. The day text colours and the metal
        // look follow when the month is shown and the calendar opened.
        File,
        // The Preferences window's OK: all of that, the day text colours and the metal look,
        // but not the background picture, which its buttons show at once.
        Preferences,
    };
    // Shows the preferences on the window through the appearance setters.
    void applyPrefs(const DisplayPrefs& prefs, PrefsFrom from);
    void setWindowToMetal(bool on);
    bool isWindowMetal() const { return isWindowMetal_; }
    // The calendar's background picture file, read when the window next shows its background.
    void setBackgroundPicturePath(const FolderItem& path) { picPath = path; }
    // The picture read from `path` becomes the background at once (Set to Picture).
    void showBackgroundPicture(const QImage& picture, const std::string& path);
    // Drops the backdrop and the picture (the Preferences window's Reset).
    void removeBackgroundPicture();
    // Puts what one calendar's preferences may leave behind (the background picture and the
    // weekday header colours) back to the design values, before another calendar's apply.
    void resetCalendarAppearance();
    // What this window gives a month page as the window the user sees: its background, title
    // style and fonts.
    MonthPageStyle monthPageStyle() const;
    // The picture drawn behind the grid, built at the window's size; null when none is shown.
    const QImage& backdrop() const { return backdrop_; }

    // Width, Height, Left and Top of the content area below the menu bar. Sizes are kept
    // between the minimum and the screen's size, and positions on the screen.
    QRect contentGeometry() const;
    void setContentSize(int width, int height);
    void setContentPosition(int left, int top);
    // Where the title and the two month buttons lie, in window coordinates, and the buttons'
    // faces, the pressed picture while a button is held.
    QRect backButtonCanvas() const;
    QRect forwardButtonCanvas() const;
    QRect monthNameCanvas() const;
    const QImage& monthButtonFace(MonthButton which) const
    {
        return which == MonthButton::Back ? backButtonFace : forwardButtonFace;
    }

    // The page setup the window prints with; none until a calendar is opened in it.
    const PrinterSetup* pageSetup() const { return p.get(); }

    // The last press that reached the window's own handler (window coordinates) and the
    // double click it may be the first half of.
    struct PressState {
        QPoint position;
        int clickCount = 0;         // presses of a pending double click: 0 none, 1 one waiting
        std::int64_t tickCount = 0; // tick of the waiting press, 0 none
        int doubleClickTime = 0;    // the system's double-click interval in ticks
    };
    PressState pressState() const { return {pressed_, clickCount, tickCount, doubleClickTime}; }
    // How far the date info viewer's text is scrolled: the scroll bar's value at the last
    // step, and the text's offset in pixels.
    struct ViewerScroll {
        int prevScrollValue = 0;
        int deltaScrollChange = 0;
    };
    ViewerScroll viewerScroll() const { return {prevScrollValue, deltaScrollChange}; }

private:
    friend class GridView;
    // The date info viewer's event filter (date_info_viewer.cpp), and what installs it.
    class DateInfoViewerEvents;
    friend void installDateInfoViewer(CalWindow& window);

    // --- Qt's events: closing saves, a resize lays the grid out, keys step months ---
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // --- what the grid tells and asks of the window ---
    int gridWidth() const override;
    int gridHeight() const override;
    void closeDateInfoViewer() override;
    void gridChanged() override;
    void quickFlagMenuChanged() override;

    // --- opening, closing, resizing (window_open.cpp, cal_window.cpp) ---
    void Event_Open();
    void Event_Resized();
    static int getDoubleClickTime();
    // The steps of opening that need a calendar: page setup and contextual menu rows.
    void prepareForCalendar();
    void readPageSetup();
    void loadBackgroundPicture();
    int menuBarHeight() const;

    // --- appearance setters (appearance.cpp) ---
    void setBackColor(const std::string& s);
    void setBackgroundPicture();

    // ---- Mouse input on the day cells, the contextual menu and the date info viewer
    // (cell_input.cpp, date_info_viewer.cpp) ----
    // A press in the grid at `pos` (window coordinates; `screen` is the pointer on the screen):
    // the pressed day cell's handler first, then the window's. A contextual press is one that
    // opens the contextual menu (the right button).
    void gridMousePress(QPoint pos, QPoint screen, bool contextual);
    void gridMouseDrag(QPoint screen);
    void gridMouseRelease();
    bool StaticText1_MouseDown(int index, bool contextual);
    bool Event_MouseDown(int x, int y, QPoint screen, bool contextual);
    void Event_MouseDrag(QPoint screen);
    void Event_Deactivate();
    void dblClkTimer_Action();
    void conMenu_Action(const std::string& item);
    // The date info viewer.
    void dateInfoCanvas_Paint(QPainter& g);
    // `angleDelta` as Qt reports it: 120 for one notch, positive away from the user.
    bool dateInfoCanvas_MouseWheel(int angleDelta);
    bool dateInfoCanvas_MouseDown(bool contextual);
    void dateInfoScrollBar_ValueChanged();
    void editButton_Action();
    void connectCellInput();
    bool dateInfoViewerOnScreen() const;
    // Opens Edit Date for the day under the last press, if any: on an edge two days share, the
    // later one.
    void editThisLocation();
    // The day under the last press for the viewer and the contextual menu: on an edge two days
    // share, the first one.
    int dayUnderPress() const;
    // The CellIndex of the day under the last press when the viewer lies over that day's cell,
    // else 0.
    int dayInBox() const;

    // ---- Menu commands (cal_window_menus.cpp, job_commands.cpp) ----
    // Each returns whether it handled the command.
    bool _FilePrint_Action();
    bool _ActionEditDate_Action();
    bool _FilePageSetup_Action();
    bool _ActionEditSpecial_Action();
    bool _FileExportAsPict_Action();
    bool _FileExportAsHTML_Action();
    bool _FileTranslations_Action();
    bool _sub1_Action(int index);
    bool _FileExportAsText_Action();
    bool _FileSave_Action();
    bool _FileOpen_Action();

    // ---- Page setup and the print jobs (job_commands.cpp) ----
    // The page setup dialog for p; confirmed, it is stored in the GlobalPrefsFile and, when that
    // succeeds, App.hasPrinted is set.
    void calWindowPageSetup();
    // The jobs of the print options dialog's Print button (print/print_jobs).
    void printCalendar(const PrintJobChoice& choice);
    void printOnePageCalendar(int year);
    PrintSource printSource();

    // ---- Moving between months (navigation.cpp) ----
    // The window's key handler: the characters 28 to 31 (the arrow keys) save the shown month
    // and step a month back or on, or a year on or back. Returns false for every key.
    bool Event_KeyDown(const std::string& key);
    // A left-button press at p in the grid view (window coordinates); true when it is on a
    // month button, which then steps at once and again every 250 ms until released.
    bool monthButtonPressed(QPoint p);
    // The release of the press; true when it ended the hold of a month button.
    bool monthButtonReleased();
    // One more step in the held button's direction, without saving (the repeat timer's tick).
    void monthButton_Repeat();
    [[nodiscard]] bool stepMonth(int months, int years, bool saveFirst);
    void showButtonFaces(int pressedDirection);

    CalWindowContext context_;
    MonthGrid grid_;
    GridView* view_ = nullptr;

    // --- fields ---
    std::unique_ptr<PrinterSetup> p; // made when a calendar is opened in the window
    int clickCount = 0;
    std::int64_t tickCount = 0; // ticks of 1/60 s, as services().ticks() gives them
    FolderItem picPath;
    bool backgroundHasPicture = false;
    QImage pic;
    bool isWindowMetal_ = false;
    bool composite = true;
    int startLeftMetal = 0;
    int startTopMetal = 0;
    int doubleClickTime = 0;
    int prevScrollValue = 0;
    int deltaScrollChange = 0;
    // Window background: BackColor shows only while HasBackColor is on.
    QColor backColor{255, 255, 255};
    bool hasBackColor = false;
    // The picture drawn behind the grid, built at the window's size.
    QImage backdrop_;
    // Faces of the two month buttons; swapped for the pressed pictures while pressed.
    QImage backButtonFace;
    QImage forwardButtonFace;
    // The print options' presets: the window's own week layout and fit, never a job's.
    struct PrintPresets {
        bool printWorkWeek = false;
        bool forceFitPage = false;
    };
    PrintPresets printPresets_;

    // --- controls besides the grid ---
    QMenu* conMenu = nullptr;
    QTimer* dblClkTimer = nullptr;
    QWidget* dateInfoCanvas = nullptr;
    QScrollBar* dateInfoScrollBar = nullptr;
    // The viewer's day text, laid out once for all the scrolling through it.
    CellText dateInfoText;
    QPushButton* editButton = nullptr;
    QTimer* monthStepTimer = nullptr;

    QPoint pressed_;              // the last press the window's own handler took
    bool windowHasPress_ = false; // the window's handler took the press now held
    int wheelRemainder_ = 0;      // wheel turns too small to move a whole line yet
    int heldDirection_ = 0;       // -1 back, 1 forward, 0 none held
    std::string picLoadedFrom_;
    // Counts the pictures asked for; a picture read away from the event loop is taken only
    // while it is still the last one asked for.
    unsigned pictureRequest_ = 0;
    int failedMonthSaves_ = 0;
};
