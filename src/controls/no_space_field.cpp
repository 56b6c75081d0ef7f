#include "controls/no_space_field.h"

#include <QKeyEvent>
#include <QValidator>

#include "framework/system_services.h"

namespace {

// Refuses a change by the user that adds a refused character, however it arrives. A change
// by the user is one the field can undo: setting the text from the program clears the undo
// history, so a name the program shows is never refused for what it already holds.
class RefusingValidator : public QValidator {
public:
    RefusingValidator(QLineEdit* field, const QString& refused) : QValidator(field), field_(field), refused_(refused)
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& t) { accepted_ = count(t); });
    }

    State validate(QString& input, int&) const override
    {
        return field_->isUndoAvailable() && count(input) > accepted_ ? Invalid : Acceptable;
    }

private:
    qsizetype count(const QString& s) const
    {
        qsizetype n = 0;
        for (QChar c : s)
            n += refused_.contains(c) ? 1 : 0;
        return n;
    }

    QLineEdit* field_;
    QString refused_;
    qsizetype accepted_ = 0;
};

} // namespace

RefusingField::RefusingField(const QString& refused, QWidget* parent) : KeyFilteringField(parent), refused_(refused)
{
    setValidator(new RefusingValidator(this, refused));
    connect(this, &QLineEdit::inputRejected, this, [] { services().beep(); });
}

bool RefusingField::Event_KeyDown(const QKeyEvent& key)
{
    const bool refusedKey = key.key() == Qt::Key_Space ? refused_.contains(QLatin1Char(' '))
                                                        : key.text().size() == 1 && refused_.contains(key.text().front());
    if (!refusedKey)
        return false;
    services().beep();
    return true;
}
