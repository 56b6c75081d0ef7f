#pragma once
// "Preferences": the current calendar's fonts, sizes and colours, the background colour or
// picture, the window options and the first day of the week. Edits stay in the window's
// controls until "OK", which writes them into the calendar's own preferences (handed in, not a
// copy), applies them to the calendar window, saves them and has the shown month drawn again.
// The background picture buttons and "Reset Window to Default" act at once, on those
// preferences and the window. Closing the window with its close box drops every other edit.
// A picture chosen with "Set to Picture" is read away from the window; OK and the close box
// pressed before it is read wait for it, with a busy cursor, and then take it (or say why it
// cannot be the background) before they do their own work.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QDialog>
#include <QPointer>

#include "calendar/display_prefs.h"

class CalendarLook;
class ColorSwatch;
class NumberField;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct PictureRead;

class OptionWin : public QDialog {
    Q_OBJECT
public:
    struct Context {
        DisplayPrefs& prefs;
        CalendarLook& look;
        std::vector<std::string> weekDayNames; // Sunday first, the names in effect
        int systemVersion = 0;                 // as App.checkSysVers gives it
        std::function<bool()> savePrefs;       // writes the UserPrefsFile from `prefs`
        std::function<void()> redrawMonth;     // shows the month again by the new preferences
        QPointer<QWidget> calendarWindow;      // the window opens centred over it, when shown
    };

    explicit OptionWin(Context context, QWidget* parent = nullptr);
    ~OptionWin() override;

    // The one window, made and filled from the preferences when none is open.
    static OptionWin& instance(const std::function<Context()>& makeContext);
    static OptionWin* existing();

    std::array<QColor, 5> beforeColor;
    std::array<QColor, 5> afterColor;

    // Controls by their design names.
    QGroupBox* GroupBox5 = nullptr;
    QCheckBox* onOff = nullptr;
    ColorSwatch* backGcolor = nullptr;
    QPushButton* setToPictureButton = nullptr;
    QPushButton* resetBackgroundButton = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QComboBox* WeekDayFontMenu = nullptr;
    NumberField* WeekDayFontEdit = nullptr;
    QCheckBox* WeekdayColorSwitch = nullptr;
    ColorSwatch* AllWeekDayColor = nullptr;
    QLabel* StaticText4 = nullptr;
    QComboBox* weekStartMenu = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* FontMenu = nullptr;
    NumberField* FontSizeField = nullptr;
    QCheckBox* FontColorSwitch = nullptr;
    ColorSwatch* AllfontColor = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* RemWin = nullptr;
    QPushButton* ResetWin = nullptr;
    QCheckBox* metal = nullptr;
    QCheckBox* optClick = nullptr;
    QCheckBox* optDateInfoViewEnable = nullptr;
    QLabel* StaticText3 = nullptr;
    ColorSwatch* lineColor = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* prevNextFontColorSwitch = nullptr;
    ColorSwatch* AllPrevNextFontColor = nullptr;
    QPushButton* OkButton = nullptr;

    void Event_Open();
    void weekStartMenu_Open();
    // The colour pick of swatch `index` (0 lines, 1 background, 2 headers, 3 day text,
    // 4 previous and next months).
    void swatch_MouseDown(int index);
    void WeekDayFontEdit_LostFocus();
    void optClick_Action();
    void optDateInfoViewEnable_Action();
    void metal_Action();
    void ResetWin_Action();
    void setToPictureButton_Action();
    void resetBackgroundButton_Action();
    void okAction();
    void OkButton_Action();
    // A picture chosen with Set to Picture is being read; it shows once read, unless Reset
    // came after it.
    bool readingPicture() const { return readingPicture_; }

    // The close box and Escape: they wait for a picture still being read.
    void reject() override;
    // The session ending, which waits for nothing: an OK that waits for a picture still being
    // read saves its other edits now and closes the window; the background stays as it was.
    void okWithoutWaiting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Closing { No, ByOk, ByCloseBox };

    ColorSwatch* swatch(int index) const;
    QCheckBox* colourSwitch(int index) const;
    void takePicture(const PictureRead& read, const std::string& path, const std::string& name);
    // Closes the window once the picture being read is taken; meanwhile nothing in it can be
    // pressed.
    void waitForPicture(Closing closing);

    Context c_;
    unsigned pictureChoice_ = 0;
    bool readingPicture_ = false;
    // A read started here has not ended, whether or not its picture is still wanted.
    bool pictureReadRunning_ = false;
    Closing closing_ = Closing::No;
};
