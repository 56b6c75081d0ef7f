#pragma once
// The text and HTML export jobs: what the Export buttons of their dialogs run. Each is handed
// the shown month as the window shows it (unsaved changes included), with its calendar, month
// names and preferences, and writes the file the user chooses.

#include <optional>
#include <string>

#include <QColor>

#include "calendar/html_export_opts.h"

class MonthGrid;

// Exports the day texts of |count| months from `month` of the year typed, forward for a
// positive count and back for a negative one: the shown month as the window shows it, the
// others from their month files.
void exportMonthsAsText(const MonthGrid& shown, int month, const std::string& yearText, int count);

// Exports the shown month as an HTML page coloured by the profile under profileKey, or by the
// window's own colours (its headers, lines and background colour, when it shows one) when no
// profile has that key.
void exportMonthAsHTML(const MonthGrid& shown, const HTMLOptionsDictionary* profiles,
                       std::optional<QColor> windowBackground, bool noClipping, const std::string& profileKey);
