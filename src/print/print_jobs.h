#pragma once
// The month and range job and the year page: what the Print button of the print options runs.
// A job is handed the calendar window as it stands (the shown month, the window's size and its
// page style) and the page setup; it draws from grids and dates of its own, so the window and
// the shown month stay as they are. A PDF printed to a file is written whole when the job ends,
// or not at all (PrintOutput).

#include <functional>

#include <QSize>

#include "render/month_page.h"

class MonthGrid;
class PrinterSetup;
struct PrintJobChoice;

// What a print job prints from and on.
struct PrintSource {
    // The shown month as the window shows it, unsaved changes included, with its calendar, month
    // names, weekday headers and preferences.
    const MonthGrid& shown;
    // The size of the calendar window's grid: a month page not fitted to the paper is laid out
    // at this size.
    QSize windowSize;
    // The window's background, title style and fonts.
    MonthPageStyle style;
    // The page setup printed with, and its dialog, which a job runs first while the calendar has
    // no page setup confirmed; the job goes on whatever the user answers.
    PrinterSetup& setup;
    std::function<void()> pageSetupDialog;
};

// A month or range job: one page per month of the chosen range, from a grid of the job's own
// given the shown calendar and month and laid out for the page with the chosen week layout and
// fit. The shown month prints as the window shows it; the others from their month files.
void printMonths(const PrintSource& source, const PrintJobChoice& choice);

// The year page: `year`, or the shown month's year when it is below 1, on one page.
void printYearPage(const PrintSource& source, int year);

// Makes `job` a job's own grid for the shown calendar: its calendar, shown month, month names
// and preferences copied from `shown`, never saved and never redrawn.
void takeShownCalendar(MonthGrid& job, const MonthGrid& shown);
