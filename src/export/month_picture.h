#pragma once
// Export As PICT: a laid-out month drawn as its printed page into a picture one pixel larger
// each way, so its right and bottom lines lie inside it, and the name the picture is offered
// under. The PICT encoding itself is the framework's, which the background picture reader
// shares.

#include <optional>
#include <string>

#include <QImage>

class MonthGrid;
struct MonthPageStyle;

// The month page of `laidOut` (laid out at its print layout's calPrintWidth by calPrintHeight)
// on white; nothing when there is no memory for a picture that size.
std::optional<QImage> drawMonthPicture(const MonthGrid& laidOut, const MonthPageStyle& style);

// "March 2009.pict", or "" when the month's name would reach outside the chosen folder.
std::string monthPictureFileName(const MonthGrid& laidOut);
