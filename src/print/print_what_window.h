#pragma once
// "Print Month with...": what the Print command prints. The shown month or a range of up to 25
// months (one page each, the whole week or five of its columns, fitted to the page or not), or
// a whole year on one page. The dialog checks the choice and hands it to the jobs it is given;
// it knows nothing of the calendar window. Application-modal and shown without blocking, so the
// shown month and the names cannot change under it; each opening starts from the design values
// and the presets.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>

class MonthRangeFields;
class NumberField;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// A month or range job as chosen: the PrintRangeString ("" for the shown month) and the week
// layout and fit of the pages.
struct PrintJobChoice {
    std::string range;
    bool printWorkWeek = false;
    std::string clipWhichSide; // the side a work week cuts away: "middle", "right" or "left"
    bool forceFitPage = false;
};

class PrintWhatWindow : public QDialog {
    Q_OBJECT
public:
    // What the dialog shows: the month names in use, the shown month's year, and the calendar
    // window's own print settings, from which the week layout and the fit are preset.
    struct Presets {
        std::vector<std::string> monthNames;
        int shownYear = 1;
        bool printWorkWeek = false;
        bool forceFitPage = false;
    };
    struct Jobs {
        std::function<void(const PrintJobChoice&)> printCalendar;
        std::function<void(int year)> printOnePageCalendar;
    };

    // Shows the single instance over `parent`, made from the design values when there is none.
    static PrintWhatWindow& showDialog(QWidget* parent, const Presets& presets, Jobs jobs);
    static PrintWhatWindow* existing();

    // The range in the five range controls may be printed.
    bool printRangeCheck() const;
    void PrintButton_Action();
    void cancelButton_Action();
    // Runs a month or range job with the dialog hidden, and closes the dialog whatever the
    // job does.
    void printCalendar(const std::string& range);

    std::array<QRadioButton*, 4> OptionPrintWhat{};
    QPushButton* PrintButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* forcefitCheck = nullptr;
    QCheckBox* printRange = nullptr;
    MonthRangeFields* range = nullptr;
    QCheckBox* printYearCheck = nullptr;
    NumberField* oneYearField = nullptr;
    int year = 0;

private:
    PrintWhatWindow(QWidget* parent, const Presets& presets, Jobs jobs);
    void printRange_Action();
    void printYearCheck_Action();

    Jobs jobs_;
    int shownYear_ = 0;
};
