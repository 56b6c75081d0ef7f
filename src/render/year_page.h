#pragma once
// The year page: a year's title above twelve small months on one printed page, text only in
// the painter's own colour (no lines, boxes, backgrounds, flags or entries). One unit of the
// painter's space is one point; the fonts are the general UI font at 36 and 12 units.
//
// A page whose printable height is less than its width holds the months four across and three
// down; any other three across and four down, and then everything moves left by half the
// difference between the full page width and the printable width (the title by a quarter of
// it). Each small month has its name, an underlined row of two-letter weekday names and up to six
// lines of day numbers; day 1 stands in its weekday's column for the week's first day, under
// headers in the same order.

#include <array>
#include <string>
#include <vector>

#include <QSize>

class QPainter;

struct YearPage {
    int year = 1;
    int firstMonth = 1; // the first and last month drawn; lastYear below year stands for year
    int lastMonth = 12;
    int lastYear = -1;
    std::vector<std::string> monthNames;   // the month name table in use, [0] = January
    std::array<std::string, 7> weekDays;   // the seven header captions in column order
    int startOfWeek = 1;                   // the weekday of column 1 (1 = Sunday)
    QSize printable;                       // the drawable area, in points
    int pageWidth = 0;                     // the full page width, in points
};

// Draws the page; `g` is left with the general UI font at 12 units and underlining off.
void drawOnePageCalendar(QPainter& g, const YearPage& page);
