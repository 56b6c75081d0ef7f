#pragma once
// "User Defined Color": names and colours of the calendar's four flag colours. "OK" stores
// all four, saves the preferences, reads the colours back and renames the quick flag colour
// menu; the close box drops every edit. A swatch on which pure black was confirmed counts as
// not picked and keeps the colour the window opened with.

#include <array>
#include <functional>
#include <string>

#include <QColor>
#include <QDialog>
#include <QPointer>

class ColorSwatch;
class QGroupBox;
class QLineEdit;
class QPushButton;

class UserColorWindow : public QDialog {
    Q_OBJECT
public:
    struct Context {
        std::array<std::string, 6>& usersColors; // entries 0 to 3: UserColorEntry
        std::function<bool()> savePrefs;         // true when the preferences file was written
        std::function<void()> readUsersColors;   // reads the four entries back from that file
        std::function<void()> setSubMenuColors;  // renames the quick flag colour menu
        QPointer<QWidget> calendarWindow;        // the window opens centred over it, when shown
    };

    explicit UserColorWindow(Context context, QWidget* parent = nullptr);

    static UserColorWindow& instance(const std::function<Context()>& makeContext);
    static UserColorWindow* existing();

    std::array<QColor, 5> beforeColor;
    std::array<QColor, 5> afterColor;

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    std::array<ColorSwatch*, 4> colorwin{};
    std::array<QLineEdit*, 4> colorfield{};
    QPushButton* okButton = nullptr;

    void Event_Open();
    void colorwin_MouseDown(int index);
    void okButton_Action();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Context c_;
};
