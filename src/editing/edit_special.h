#pragma once
// "Edit Special": one entry appended to many days of the shown month: every given weekday,
// the 1st to 4th given weekday, or every 1 to 7 or 14 days between two days. At most one of
// the six option boxes is ticked, and only the ticked option's chooser is enabled.

#include <QDialog>

#include "editing/edit_special_fill.h"
#include "editing/edited_grid.h"

class NumberField;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class EditSpecial : public QDialog {
    Q_OBJECT
public:
    // Made over the window that shows `month`, on which it works.
    explicit EditSpecial(const EditedGrid& month);
    ~EditSpecial() override;

    // The one instance, working on `month`: made, hidden, from its design on first use.
    static EditSpecial& instance(const EditedGrid& month);
    // The open instance, or nullptr; never makes one.
    static EditSpecial* existing();
    // What both openers do: show the instance.
    static void showDialog(const EditedGrid& month);

    void All_Action();
    void CheckBox1_Action();
    void CheckBox3_Action();
    void CheckBox4_Action();
    void CheckBox5_Action();
    void CheckBox2_Action();
    void ok_Action();
    void cancel_Action();
    // Disables ListBox2 unless one of the four ordinal boxes is ticked.
    void check();
    // The option, weekday, step and days the controls stand for now.
    special_fill::Choice choice() const;

    QCheckBox* All = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QPlainTextEdit* info = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "1st"
    QCheckBox* CheckBox3 = nullptr; // "2nd"
    QCheckBox* CheckBox4 = nullptr; // "3rd"
    QCheckBox* CheckBox5 = nullptr; // "4th"
    QLabel* Warning = nullptr;
    QCheckBox* CheckBox2 = nullptr; // "Every"
    NumberField* dayStart = nullptr;
    QLabel* StaticText3 = nullptr;
    NumberField* dayend = nullptr;
    QComboBox* freqchoose = nullptr;
    QLabel* StaticText2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ordinalAction(QCheckBox* box);
    EditedGrid month_;
};
