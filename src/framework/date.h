#pragma once
// A calendar date with plain fields that are never normalised: setting the month of the 31st
// to February keeps day 31 until someone sets the day. DayOfWeek comes from the proleptic
// Gregorian calendar.

class Date {
public:
    Date(); // today
    Date(int year, int month, int day) : year(year), month(month), day(day) {}

    int year = 1;
    int month = 1;
    int day = 1;

    // 1 = Sunday ... 7 = Saturday.
    int dayOfWeek() const;

    static int weekdayOf(int year, int month, int day);
};
