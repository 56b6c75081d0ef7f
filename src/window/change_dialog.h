#pragma once
// "Change Month": a sheet over the calendar window in which the month is typed as a number and
// the year in digits. Its one button saves the shown month, moves to the typed one and closes
// the sheet; each showing starts from the design and the month then shown.

#include <QDialog>
#include <QPointer>

#include "editing/edited_grid.h"

class CalWindow;
class NumberField;
class QLabel;
class QPushButton;

class ChangeDialog : public QDialog {
    Q_OBJECT
public:
    // A sheet over `window`, whose month it changes.
    explicit ChangeDialog(CalWindow& window);
    ~ChangeDialog() override;

    // Shows the sheet over the calendar window, made on first use.
    static void show(CalWindow& window);
    static ChangeDialog* existing();

    // Fills the fields from the shown month, the month's number selected.
    void Event_Open();
    void ChangeButton_Action();

    QLabel* StaticText1 = nullptr;
    NumberField* MonthField = nullptr;
    QLabel* StaticText2 = nullptr;
    NumberField* YearField = nullptr;
    QPushButton* ChangeButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<CalWindow> window_;
    EditedGrid opened_; // the calendar and month shown when the sheet was filled
};
