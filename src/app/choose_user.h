#pragma once
// "Choose Calendar" and "Save Now?".

#include <string>

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class ChooseUser : public QDialog {
    Q_OBJECT
public:
    ChooseUser();
    ~ChooseUser() override;

    // The one instance, made (and shown) on first use.
    static ChooseUser& instance();
    static ChooseUser* existing();
    static void show();

    void setInfo(const std::string& text);
    // Change mode: Cancel instead of Quit, Cancel disabled with no calendar to go back to.
    void enterChangeMode();

    void OKButton_Action();
    void quitButton_Action();
    void cancel_Action();
    void userlist_Change();
    void openAsDefaultUser_Action();
    void DeleteUserAction();

    std::string selectedCalendar() const;

    QLabel* Info = nullptr;
    QListWidget* userlist = nullptr;
    QCheckBox* openAsDefaultUser = nullptr;
    QPushButton* AddUserButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* DelUserButton = nullptr;
    QPushButton* quitButton = nullptr;
    QPushButton* cancel = nullptr;
    bool mouseClick = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace DiscardChanges {
// Offers to save the shown month under a chosen name; waits for the answer.
void runAtQuit();
// The same when leaving the protected state for another calendar; does not wait.
void showLeaving();
} // namespace DiscardChanges
