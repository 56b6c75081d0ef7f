/*
 * Lets the user choose between month pages and a single year page, and passes the choice to one of
 * two callbacks. Ticking the year checkbox switches the month controls off, so the print button
 * looks at it first and then at the range checkbox, whose range must pass two checks before it is
 * sent on as text. A month job runs while the dialog is hidden but still alive, a year job after
 * the dialog has been closed.
 */
#include "print/print_what_window.h"

#include <algorithm>
#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "controls/number_field.h"
#include "controls/month_range_fields.h"
#include "controls/dialog_controls.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"

namespace {

SingleInstance<PrintWhatWindow> gDialog;

const char* const kRangeMessage =
    "Something is wrong with your print range.  Each year field must have four numbers, and cannot be left "
    "blank.  You also can only choose a range of up to two years.";

// The four week layouts: caption, and the side a work week cuts away ("" for the full week).
const std::array<std::pair<const char*, const char*>, 4> kLayouts{{
    {"Regular Weeks (All 7 Days)", ""},
    {"Work Weeks (Middle 5 Days)", "middle"},
    {"Work Weeks (Left 5 Days)", "right"},
    {"Work Weeks (Right 5 Days)", "left"},
}};

} // namespace

PrintWhatWindow* PrintWhatWindow::existing() { return gDialog.existing(); }

PrintWhatWindow& PrintWhatWindow::showDialog(QWidget* parent, const Presets& presets, Jobs jobs)
{
    // The lambda borrows its arguments by reference and moves from `jobs`, so it must run at most
    // once and before this call returns.
    return gDialog.show([parent, &presets, &jobs] { return new PrintWhatWindow(parent, presets, std::move(jobs)); });
}

PrintWhatWindow::PrintWhatWindow(QWidget* parent, const Presets& presets, Jobs jobs)
    : QDialog(parent), jobs_(std::move(jobs)), shownYear_(presets.shownYear)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Month with..."));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(360, 320);
    useDesignFont(this);

    const int radioWidths[] = {285, 273, 273, 273};
    // The buttons stand 27 pixels apart, at 34, 61, 88 and 115. A button's index is also its row
    // in kLayouts, which printCalendar relies on.
    for (std::size_t i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(kLayouts[i].first), this);
        radio->setObjectName(QStringLiteral("OptionPrintWhat%1").arg(i));
        radio->setAccessibleName(radio->text());
        radio->setGeometry(25, 34 + 27 * static_cast<int>(i), radioWidths[i], 20);
        OptionPrintWhat[i] = radio;
    }
    OptionPrintWhat[0]->setChecked(true);
    PrintButton = designButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print..."), 271, 280, 69, 20);
    PrintButton->setDefault(true);
    cancelButton = designButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 181, 280, 69, 20);
    GroupBox1 = new QGroupBox(QStringLiteral("Print ..."), this);
    GroupBox1->setGeometry(14, 9, 332, 137);
    GroupBox1->lower(); // behind the radio buttons it frames
    forcefitCheck = designCheckBox(this, QStringLiteral("forcefitCheck"), QStringLiteral("Fit Calendar To Page"), 25,
                                   188, 154, 21);
    printRange = designCheckBox(this, QStringLiteral("printRange"), QStringLiteral("Print range from..."), 25, 212,
                                130, 19);
    range = new MonthRangeFields(this, {244, 244, 243, 243, 243}, shownYear_);
    // Matches the unticked checkbox: toggled is sent only on a change, so printRange_Action would
    // not disable these controls at opening.
    range->setEnabled(false);
    printYearCheck = designCheckBox(this, QStringLiteral("printYearCheck"), QStringLiteral("Print Year On Single Page"),
                                    25, 164, 171, 20);
    oneYearField = range->addYearField(this, QStringLiteral("oneYearField"), 205, 164);
    oneYearField->setEnabled(false);

    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButton_Action(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });
    connect(printRange, &QCheckBox::toggled, this, [this] { printRange_Action(); });
    connect(printYearCheck, &QCheckBox::toggled, this, [this] { printYearCheck_Action(); });

    // The controls' openings, then the window's.
    const std::vector<std::string> names(presets.monthNames.begin(),
                                         presets.monthNames.begin() + std::min<std::size_t>(12, presets.monthNames.size()));
    MonthRangeFields::addMonthNames(range->monthMenu, names);
    MonthRangeFields::addMonthNames(range->monthMenu2, names);
    // Selects the last row, December when there are twelve names. With no names the index is -1,
    // which selects nothing.
    range->monthMenu2->setCurrentIndex(range->monthMenu2->count() - 1);
    oneYearField->setText(QString::number(shownYear_));
    // The preset tells only that a work week is used, not which side it cuts, so the dialog opens
    // on the middle five days. Radio buttons under one parent exclude each other, so this also
    // unchecks the full week.
    if (presets.printWorkWeek)
        OptionPrintWhat[1]->setChecked(true);
    forcefitCheck->setChecked(presets.forceFitPage);
}

bool PrintWhatWindow::printRangeCheck() const
{
    if (!range->yearsComplete())
        return false;
    // Years and menu rows are compared separately and without sign, so either end may be the
    // earlier. January 2024 to December 2025 passes as 1 year; March 2023 to March 2025 passes as
    // 2 years and 0 months, which is 25 months with both ends counted; March 2023 to April 2025
    // fails.
    const int years = std::abs(range->year2Field->text().toInt() - range->year1Field->text().toInt());
    const int months = std::abs(range->monthMenu2->currentIndex() - range->monthMenu->currentIndex());
    return years <= 1 || (years == 2 && months == 0);
}

void PrintWhatWindow::printRange_Action() { range->setEnabled(printRange->isChecked()); }

void PrintWhatWindow::printYearCheck_Action()
{
    const bool yearPage = printYearCheck->isChecked();
    for (QRadioButton* radio : OptionPrintWhat)
        radio->setEnabled(!yearPage);
    forcefitCheck->setEnabled(!yearPage);
    // Unticking, and not just disabling, makes printRange_Action run and switch off the five range
    // controls as well. The box stays unticked when the user goes back to month pages.
    if (yearPage)
        printRange->setChecked(false);
    printRange->setEnabled(!yearPage);
    oneYearField->setEnabled(yearPage);
}

void PrintWhatWindow::PrintButton_Action()
{
    if (printYearCheck->isChecked()) {
        // An empty field converts to 0, which printYearPage takes as the shown month's year.
        year = oneYearField->text().toInt();
        // The callback and the year are copied to locals because close() also sets the dialog up
        // for deletion; the call after it then touches no member.
        const auto job = jobs_.printOnePageCalendar;
        const int chosen = year;
        close();
        if (job)
            job(chosen);
        return;
    }
    if (!printRange->isChecked()) {
        printCalendar(std::string());
        return;
    }
    if (!printRangeCheck()) {
        services().message(kRangeMessage);
        return;
    }
    // Month file names and the date arithmetic hold years 1 to 9999.
    if (!range->yearsInRange()) {
        services().message(MonthRangeFields::kYearOutOfRangeMessage);
        return;
    }
    printCalendar(range->rangeString());
}

void PrintWhatWindow::cancelButton_Action() { close(); }

void PrintWhatWindow::printCalendar(const std::string& rangeText)
{
    PrintJobChoice job;
    job.range = rangeText;
    // Starts at 1 because row 0 is the full week: with that checked nothing matches and the
    // defaults stand, no work week and no side. Row 2 keeps the left five days by cutting away
    // "right".
    for (std::size_t i = 1; i < 4; ++i) {
        if (OptionPrintWhat[i]->isChecked()) {
            job.printWorkWeek = true;
            job.clipWhichSide = kLayouts[i].second;
            break;
        }
    }
    job.forceFitPage = forcefitCheck->isChecked();
    // Only hidden for now, since jobs_ belongs to the dialog and deleting it would destroy the
    // function while it runs.
    hide();
    // Closed at the end whatever the job does.
    struct CloseAtEnd {
        PrintWhatWindow* dialog;
        // A destructor also runs when the job throws, so the hidden dialog is not left behind.
        ~CloseAtEnd() { dialog->close(); }
    } closeAtEnd{this};
    if (jobs_.printCalendar)
        jobs_.printCalendar(job);
}
