#pragma once
// "Edit Date Info": one day of the shown month, its entry, whether it is flagged and with
// which of the calendar's flag colours. The day is named by its number in `dayfield`; every
// change of that field loads the day it names from the grid the dialog was handed.

#include <string>

#include <QDialog>
#include <QString>

#include "editing/edited_grid.h"

class MonthGrid;
class NumberField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class EditDate : public QDialog {
    Q_OBJECT
public:
    // Made over the window that shows `month`, on which it works.
    explicit EditDate(const EditedGrid& month);
    ~EditDate() override;

    // The one instance, working on `month`: made from its design and shown on first use.
    static EditDate& instance(const EditedGrid& month);
    // The open instance, or nullptr; never makes one.
    static EditDate* existing();
    // The Action menu's opening: nothing loaded, the day field has the focus.
    static void showFromMenu(const EditedGrid& month);
    // The opening for day d of the shown month: loads that day.
    static void showForDay(const EditedGrid& month, int d);

    // The month the dialog works on.
    const EditedGrid& editedMonth() const { return month_; }

    void dayfield_TextChange();
    void ok_Action();
    void Cancel_Action();
    void deflagButton_Action();
    void clearDate_Action();
    void Event_EnableMenuItems();
    // Writes the field's text as the entry of the day, doubling every "&".
    void okAction(const QPlainTextEdit& field, int day);
    void setColorMenuItems();

    QPlainTextEdit* info = nullptr;
    QLabel* StaticText1 = nullptr;
    NumberField* dayfield = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* Cancel = nullptr;
    QLabel* StaticText2 = nullptr;
    QCheckBox* flagBox = nullptr;
    QComboBox* colorMenu = nullptr;
    QPushButton* deflagButton = nullptr;
    QPushButton* clearDate = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool isDayOfShownMonth(int d) const;
    int dayNumber() const;
    void loadFlag(const MonthGrid& grid, int d);
    void applyFlagChoice(MonthGrid& grid, int d);
    int colourRows_ = 0; // rows of colorMenu that name flag colours; an "Other" row follows
    int loadedDay_ = 0;  // the day last loaded into `info`, and the field's text just after
    QString loadedText_;
    EditedGrid month_;
};
