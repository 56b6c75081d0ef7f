#include "editing/day_entry.h"

#include <algorithm>

#include <QPlainTextEdit>


std::string entryOfField(const QPlainTextEdit& field)
{
    std::string entry = field.toPlainText().toStdString();
    std::replace(entry.begin(), entry.end(), '\n', '\r');
    std::erase_if(entry, [](char c) { return c == '\x01' || c == '\0'; });
    return entry;
}

QString fieldTextOfEntry(const std::string& entry)
{
    QString shown = QString::fromStdString(entry);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

bool fieldIsBlank(const QPlainTextEdit& field)
{
    return QString::fromStdString(entryOfField(field)).trimmed().isEmpty();
}
