/*
 * Lays out the two ends of a month range in a dialog and turns what they hold into month counts
 * and a range text. The dialog owns the controls and this object alike. A change in a month menu
 * fills an empty year beside it, and an event filter selects a year field's text on focus. The
 * arithmetic reads the fields as they stand, so a caller should check yearsComplete and
 * yearsInRange before relying on it.
 */
#include "controls/month_range_fields.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "calendar/calendar_class.h"
#include "controls/dialog_controls.h"
#include "controls/number_field.h"

namespace {

// An empty field reads as 0, which lies below the range of years.
int yearOf(const NumberField* field) { return field->text().toInt(); }

} // namespace

const char* const MonthRangeFields::kYearOutOfRangeMessage =
    "Each year of the range must lie between 1 and 9999.";

MonthRangeFields::MonthRangeFields(QWidget* dialog, const Tops& tops, int shownYear)
    : QObject(dialog), shownYear_(shownYear)
{
    monthMenu = designPopup(dialog, QStringLiteral("monthMenu"), 14, tops.monthMenu, 98, 20);
    year1Field = designNumberField(dialog, QStringLiteral("year1Field"), 4, 117, tops.year1Field, 45, 21);
    StaticText1 = new QLabel(QStringLiteral("To"), dialog);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(168, tops.toLabel, 28, 19);
    monthMenu2 = designPopup(dialog, QStringLiteral("monthMenu2"), 191, tops.monthMenu2, 98, 21);
    year2Field = designNumberField(dialog, QStringLiteral("year2Field"), 4, 294, tops.year2Field, 45, 21);

    connect(monthMenu, &QComboBox::currentIndexChanged, this, [this] { fillEmptyYear(year1Field); });
    connect(monthMenu2, &QComboBox::currentIndexChanged, this, [this] { fillEmptyYear(year2Field); });
    year1Field->installEventFilter(this);
    year2Field->installEventFilter(this);
}

NumberField* MonthRangeFields::addYearField(QWidget* dialog, const QString& name, int x, int y)
{
    NumberField* field = designNumberField(dialog, name, 4, x, y, 45, 21);
    // The event filter casts what it watches to NumberField without a check, so install it on such
    // fields only.
    field->installEventFilter(this);
    return field;
}

void MonthRangeFields::addMonthNames(QComboBox* menu, const std::vector<std::string>& names)
{
    // A loaded name table may hold more names than months: rows stand for months 1 to 12 only.
    for (std::size_t m = 0; m < 12; ++m)
        menu->addItem(QString::fromStdString(m < names.size() ? names[m] : std::string()));
}

// Covers the range's own controls; a field made by addYearField keeps its state.
void MonthRangeFields::setEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{monthMenu, year1Field, StaticText1, monthMenu2, year2Field})
        w->setEnabled(enabled);
}

void MonthRangeFields::fillEmptyYear(NumberField* field)
{
    if (field->text().trimmed().isEmpty())
        field->setText(QString::number(shownYear_));
}

bool MonthRangeFields::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the year fields only.
    if (event->type() == QEvent::FocusIn) {
        // After the field has handled its own focus (a click places the caret).
        auto* field = static_cast<NumberField*>(watched);
        // The field is the timer's context, so nothing runs if it is deleted first.
        QTimer::singleShot(0, field, [field] { field->selectAll(); });
    }
    return QObject::eventFilter(watched, event);
}

bool MonthRangeFields::yearsComplete() const
{
    // A year before 1000 is complete only with leading zeros, as in 0850.
    return year1Field->text().size() >= 4 && year2Field->text().size() >= 4;
}

bool MonthRangeFields::yearsInRange() const
{
    for (const NumberField* field : {year1Field, year2Field}) {
        if (!isCalendarYear(yearOf(field)))
            return false;
    }
    return true;
}

int MonthRangeFields::monthsBetween() const
{
    // November 2023 to February 2024 is rows 10 and 1: (1 - 10) + 12 * 1 = 3.
    return (monthMenu2->currentIndex() - monthMenu->currentIndex()) + 12 * (yearOf(year2Field) - yearOf(year1Field));
}

int MonthRangeFields::monthCount() const
{
    const int n = monthsBetween();
    // A difference of 3 gives 4 months, -3 gives -4, and the same month at both ends gives 1.
    return n >= 0 ? n + 1 : n - 1;
}

std::string MonthRangeFields::rangeString() const
{
    return std::to_string(monthMenu->currentIndex() + 1) + "/" + year1Field->text().toStdString() + "-" +
           std::to_string(monthMenu2->currentIndex() + 1) + "/" + year2Field->text().toStdString();
}
