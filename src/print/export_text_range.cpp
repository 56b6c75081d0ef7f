/*
 * Turns two month menus and two year fields into a first month, a year text and a signed count,
 * and hands these to the callback given at construction. The constructor presets the range. Export
 * checks that the range is complete and short enough, then that its years are allowed, and only
 * after that reads the fields, hides the dialog, runs the callback and closes. A failed check
 * leaves the dialog open with its entries, so the user can correct them.
 */
#include "print/export_text_range.h"

#include <cstdlib>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "controls/number_field.h"
#include "controls/month_range_fields.h"
#include "controls/dialog_controls.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"

namespace {
SingleInstance<exportTextRange> gDialog;
}

exportTextRange::exportTextRange(const std::vector<std::string>& monthNames, int shownMonth, int shownYear,
                                 Export exportCalAsText, QWidget* parent)
    : QDialog(parent), export_(std::move(exportCalAsText))
{
    // Closing also deletes the dialog, so no pointer to it may be kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("exportTextRange"));
    setWindowTitle(QStringLiteral("Export As Text"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(360, 140);
    useDesignFont(this);

    range = new MonthRangeFields(this, {54, 53, 55, 53, 53}, shownYear);
    // The first month is the shown one; the last the third after it, its year replacing the
    // shown year that selecting its row put into the empty field.
    MonthRangeFields::addMonthNames(range->monthMenu, monthNames);
    range->monthMenu->setCurrentIndex(shownMonth - 1);
    MonthRangeFields::addMonthNames(range->monthMenu2, monthNames);
    // Counted from 0, so the remainder is the menu row and the quotient the years to add: November
    // 2024 gives 10 + 3 = 13, which is row 1 (February) of 2025.
    const int last = shownMonth - 1 + 3;
    range->monthMenu2->setCurrentIndex(last % 12);
    range->year2Field->setText(QString::number(shownYear + last / 12));

    cancelButton = designButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 168, 96, 69, 20);
    exportButton = designButton(this, QStringLiteral("exportButton"), QStringLiteral("Export"), 270, 96, 69, 20);
    exportButton->setDefault(true);
    StaticText2 = designLabel(this, QStringLiteral("Export Months:"), 14, 14, 100, 20);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportButton_Action(); });
}

exportTextRange& exportTextRange::showDialog(const std::vector<std::string>& monthNames, int shownMonth,
                                             int shownYear, Export exportCalAsText)
{
    return gDialog.show(
        [&] { return new exportTextRange(monthNames, shownMonth, shownYear, std::move(exportCalAsText)); });
}

exportTextRange* exportTextRange::existing() { return gDialog.existing(); }

bool exportTextRange::textExportRangeCheck() const
{
    // The sign is dropped, so a backward range is measured like a forward one: ends 24 months
    // apart pass, 25 apart fail.
    return range->yearsComplete() && std::abs(range->monthsBetween()) < 25;
}

void exportTextRange::exportButton_Action()
{
    if (!textExportRangeCheck()) {
        services().message("Something is wrong with your export range.  Each year field must have four numbers, and "
                           "cannot be left blank.  You also can only choose a range of up to two years.");
        return;
    }
    // Asked second, so that an unfinished year gets the message about four numbers and not this
    // one.
    if (!range->yearsInRange()) {
        services().message(MonthRangeFields::kYearOutOfRangeMessage);
        return;
    }
    const int month = range->monthMenu->currentIndex() + 1;
    const std::string yearText = range->year1Field->text().toStdString();
    const int count = range->monthCount();
    // Closed first: the export's save dialog then stands alone.
    hide();
    export_(month, yearText, count);
    // The dialog was only hidden until here, because export_ is its member and must outlive its
    // own call.
    close();
}

void exportTextRange::cancelButton_Action() { close(); }
