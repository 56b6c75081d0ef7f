#pragma once
// "Choose Calendar": the list of calendars, with adding, deleting and the default-calendar
// choice. It opens in start-up mode (Quit) and is switched to change mode (Cancel, and the
// current calendar named above the list) by the change of calendar.

#include <string>

#include "app/chooser_context.h"
#include "app/discard_changes.h"
#include "controls/no_cancel_dialog.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class ChooseUser : public NoCancelDialog {
    Q_OBJECT
public:
    explicit ChooseUser(ChooserContext context);
    ~ChooseUser() override;

    // The one instance, made (and shown) with that context on first use.
    static ChooseUser& instance(const ChooserContext& context);
    static ChooseUser* existing();
    // Shows the chooser, making it first when there is none.
    static void show(const ChooserContext& context);

    void setInfo(const std::string& text);
    // Change mode: Cancel instead of Quit, Cancel disabled with no calendar to go back to.
    void enterChangeMode();

    // --- control handlers ---
    void userlist_DoubleClick();
    void userlist_Change();
    void OKButton_Action();
    void quitButton_Action();
    void AddUserButton_Action();
    void DelUserButton_Action();
    void cancel_Action();
    void openAsDefaultUser_Action();

    // --- operations ---
    void quitButtonAction();
    // Opens the selected calendar and closes the chooser; beeps with no row selected.
    void okButtonAction();
    // Creates a calendar of that name, or tells the user why it cannot.
    void AddUserAction(const std::string& name);
    // Deletes the calendar named when Delete Calendar asked.
    void DeleteUserAction();

    // The selected calendar; empty when no row is selected.
    std::string selectedCalendar() const;

    QLabel* Info = nullptr;
    QListWidget* userlist = nullptr;
    QCheckBox* openAsDefaultUser = nullptr;
    QPushButton* AddUserButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* DelUserButton = nullptr;
    QPushButton* quitButton = nullptr;
    QPushButton* cancel = nullptr;
    // A press on the check box not yet used up by an unticking.
    bool mouseClick = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes the GlobalPrefsFile with the page setup kept and the default-calendar choice;
    // tells the user when it cannot, since the default calendar would then be forgotten.
    void storeGlobalPrefs(const std::string& name);
    // Whether the current calendar keeps the shown month as a MonthFile or a LegacyMonthFile.
    bool shownMonthHasFile() const;

    ChooserContext c_;
    // The calendar named in the pending delete question.
    std::string calendarToDelete_;
};

// A notice in the style of the confirmation dialog: "I'm Sorry", the statement and one "OK".
void showSorryNotice(const std::string& statement);
