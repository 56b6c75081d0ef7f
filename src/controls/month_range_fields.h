#pragma once
// The two ends of a month range, as the print options and the text export dialogs show them:
// for each end a pop-up of the twelve month names (row 0 January) beside a four-digit year
// field, with "To" between the two ends. When a menu's selection changes and its year field is
// blank, the field gets the shown year; a year field that gets the focus selects its text.

#include <array>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

class NumberField;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// Makes the field select its whole text whenever it gets the focus, so typing replaces it.
void selectAllOnFocus(QLineEdit& field);
// A year field of the design: digits only, at most four, 45 by 21 at (x, y), selecting its text
// on focus.
NumberField* designYearField(QWidget* parent, const QString& name, int x, int y);

class MonthRangeFields : public QObject {
    Q_OBJECT
public:
    // The tops of the five controls in the dialog's design: the first menu, the first year
    // field, "To", the second menu and the second year field. Their left edges and sizes are the
    // same in every dialog.
    using Tops = std::array<int, 5>;

    MonthRangeFields(QWidget* dialog, const Tops& tops, int shownYear);

    // Fills both menus with the month names; the change rule runs for each selection made.
    void fill(const std::vector<std::string>& monthNames);
    void setEnabled(bool on);

    // Month 1 to 12 of an end (0 the first, 1 the last), and its year field read as a number.
    int month(int end) const;
    int year(int end) const;
    // Both year fields hold four characters.
    bool yearsComplete() const;
    // The signed count of months from the first end to the last, both counted: 1 for the same
    // month, negative when the last end lies before the first.
    int monthCount() const;

    QComboBox* monthMenu = nullptr;
    NumberField* year1Field = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* monthMenu2 = nullptr;
    NumberField* year2Field = nullptr;

private:
    // A menu's change: its year field, when blank, takes the shown year.
    void menuChanged(NumberField* field);

    int shownYear_ = 0;
};
