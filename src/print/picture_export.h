#pragma once
// Export As PICT: the shown month drawn as its printed page into a picture (export/month_picture)
// and saved, where the user chooses, in the PICT format.

#include <QSize>

class MonthGrid;
struct MonthPageStyle;

// Draws a grid of the export's own that holds the shown month as the window shows it (unsaved
// changes included, at the window's size and layout) with the window's style, asks where to save
// it and writes it. Tells the user when there is no memory for the picture or it could not be
// written.
void exportMonthPicture(const MonthGrid& shown, QSize windowSize, const MonthPageStyle& style);
