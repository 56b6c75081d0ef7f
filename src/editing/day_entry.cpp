#include "editing/day_entry.h"

#include <QPlainTextEdit>
#include <QTextDocument>


std::string entryOfField(const QPlainTextEdit& field)
{
    // The raw text: toPlainText() would turn a no-break space into a space and a line
    // separator into a paragraph break.
    QString raw = field.document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    std::string entry = raw.toStdString();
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
