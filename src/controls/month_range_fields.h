#pragma once
// The two ends of a month range as the print and export dialogs show them: for each end a
// pop-up of the twelve month names (row 0 = January) beside a four-digit year field, with "To"
// between the two. Whenever a menu's selection changes, by the user or by code, an empty (or
// blank) year field beside it gets the shown year; a year field that gets the focus selects
// its whole text, so typing replaces the year.

#include <string>
#include <vector>

#include <QObject>
#include <QString>

class NumberField;
class QComboBox;
class QLabel;
class QWidget;

class MonthRangeFields : public QObject {
    Q_OBJECT
public:
    // The tops of the five controls in the dialog; their lefts and sizes are the same in every
    // dialog that shows a range.
    struct Tops {
        int monthMenu;
        int year1Field;
        int toLabel;
        int monthMenu2;
        int year2Field;
    };

    // Makes the controls in `dialog`; the menus are empty until addMonthNames.
    MonthRangeFields(QWidget* dialog, const Tops& tops, int shownYear);

    QComboBox* monthMenu = nullptr;
    NumberField* year1Field = nullptr;
    QLabel* StaticText1 = nullptr; // "To"
    QComboBox* monthMenu2 = nullptr;
    NumberField* year2Field = nullptr;

    // A further year field of the same design in `dialog` (the print dialog's year of the year
    // page), which selects its whole text on focus as the range's fields do.
    NumberField* addYearField(QWidget* dialog, const QString& name, int x, int y);

    // Appends twelve rows, months 1 to 12, named from the table (Qt selects the first row
    // added, which runs the change rule as a selection by code does).
    static void addMonthNames(QComboBox* menu, const std::vector<std::string>& names);
    void setEnabled(bool enabled);

    // Both year fields hold four characters.
    bool yearsComplete() const;
    // Both years lie from 1 to 9999.
    bool yearsInRange() const;
    // The months from the first end to the last: (m2 - m1) + 12 (y2 - y1), negative when the
    // last end lies before the first.
    int monthsBetween() const;
    // The signed number of months of the range, both ends counted: never 0.
    int monthCount() const;
    // "m1/year1-m2/year2" with the month numbers of the selected rows and the years as typed.
    std::string rangeString() const;

    // What a dialog tells the user when a year lies outside 1 to 9999.
    static const char* const kYearOutOfRangeMessage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillEmptyYear(NumberField* field);
    int shownYear_ = 0;
};
