#pragma once
// A day's entry between the dialogs' text fields and the DayCells. In a cell the entry's line
// breaks are CR, and a cell never takes Chr(1) or NUL: the month file separates its fields
// with Chr(1), so either would cut the stored month apart.

#include <string>

#include <QString>

class QPlainTextEdit;

// The field's text as an entry: UTF-8 with every character as typed, paragraph breaks as CR,
// Chr(1) and NUL dropped.
std::string entryOfField(const QPlainTextEdit& field);
// An entry (CR or LF line breaks) as the text a field shows.
QString fieldTextOfEntry(const std::string& entry);
// Whether the field holds nothing but white space.
bool fieldIsBlank(const QPlainTextEdit& field);
