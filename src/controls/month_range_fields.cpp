#include "controls/month_range_fields.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/number_field.h"
#include "editing/dialog_controls.h"

namespace {

QComboBox* designMenu(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* menu = new QComboBox(parent);
    menu->setObjectName(name);
    menu->setAccessibleName(name);
    menu->setGeometry(x, y, w, h);
    return menu;
}

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // Again after the field has handled its own focus: a click places the caret.
            auto* field = static_cast<QLineEdit*>(watched);
            field->selectAll();
            QTimer::singleShot(0, field, [field] { field->selectAll(); });
        }
        return false;
    }
};

} // namespace

void selectAllOnFocus(QLineEdit& field) { field.installEventFilter(new SelectAllOnFocus(&field)); }

NumberField* designYearField(QWidget* parent, const QString& name, int x, int y)
{
    auto* field = new NumberField(parent);
    field->setObjectName(name);
    field->setAccessibleName(name);
    field->setMaxLength(4);
    field->setGeometry(x, y, 45, 21);
    selectAllOnFocus(*field);
    return field;
}

MonthRangeFields::MonthRangeFields(QWidget* dialog, const Tops& tops, int shownYear)
    : QObject(dialog), shownYear_(shownYear)
{
    monthMenu = designMenu(dialog, QStringLiteral("monthMenu"), 14, tops[0], 98, 20);
    year1Field = designYearField(dialog, QStringLiteral("year1Field"), 117, tops[1]);
    StaticText1 = designLabel(dialog, QStringLiteral("To"), 168, tops[2], 28, 19);
    monthMenu2 = designMenu(dialog, QStringLiteral("monthMenu2"), 191, tops[3], 98, 21);
    year2Field = designYearField(dialog, QStringLiteral("year2Field"), 294, tops[4]);
    connect(monthMenu, &QComboBox::currentIndexChanged, this, [this] { menuChanged(year1Field); });
    connect(monthMenu2, &QComboBox::currentIndexChanged, this, [this] { menuChanged(year2Field); });
}

void MonthRangeFields::fill(const std::vector<std::string>& monthNames)
{
    for (QComboBox* menu : {monthMenu, monthMenu2}) {
        for (std::size_t m = 0; m < 12; ++m)
            menu->addItem(QString::fromStdString(m < monthNames.size() ? monthNames[m] : std::string()));
    }
}

void MonthRangeFields::setEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{monthMenu, year1Field, StaticText1, monthMenu2, year2Field})
        w->setEnabled(on);
}

int MonthRangeFields::month(int end) const { return (end == 0 ? monthMenu : monthMenu2)->currentIndex() + 1; }

int MonthRangeFields::year(int end) const { return (end == 0 ? year1Field : year2Field)->text().toInt(); }

bool MonthRangeFields::yearsComplete() const
{
    return year1Field->text().size() >= 4 && year2Field->text().size() >= 4;
}

int MonthRangeFields::monthCount() const
{
    const int n = (month(1) - month(0)) + 12 * (year(1) - year(0));
    return n >= 0 ? n + 1 : n - 1;
}

void MonthRangeFields::menuChanged(NumberField* field)
{
    if (field->text().trimmed().isEmpty())
        field->setText(QString::number(shownYear_));
}
