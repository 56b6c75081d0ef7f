#pragma once
// What the benchmarks that drive a calendar window share: a temporary home and a fresh
// application object showing one month of one calendar.
//
// The home is a temporary folder under $TIBBET_BENCH_DIR, else the system's temporary folder,
// which should be on the disk the calendars would be on (not a RAM disk).

#include <filesystem>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include "app/app.h"

// Points HOME and XDG_CONFIG_HOME at a new temporary folder with Documents and .config in it.
inline std::unique_ptr<QTemporaryDir> makeBenchHome()
{
    const QByteArray base = qgetenv("TIBBET_BENCH_DIR");
    auto dir = base.isEmpty() ? std::make_unique<QTemporaryDir>()
                              : std::make_unique<QTemporaryDir>(QString::fromLocal8Bit(base) + "/tibbet-bench-XXXXXX");
    const std::string home = dir->path().toStdString();
    qputenv("HOME", QByteArray::fromStdString(home));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/.config"));
    std::filesystem::create_directories(home + "/Documents");
    std::filesystem::create_directories(home + "/.config");
    return dir;
}

// A fresh App whose current calendar is `user` (its folder and preferences made), showing
// month/year, week from Sunday, the default text sizes.
inline App& startBenchCalendar(const std::string& user, int year, int month)
{
    App& a = resetApp();
    a.userStartOfWeek = 1;
    a.currentFontSize = 9;
    a.WeekDayHeaderFontSize.fill(12);
    a.date = std::make_unique<CalendarClass>();
    a.date->year = year;
    a.date->month = month;
    a.user = user;
    a.checkUsersFolder();
    a.replaceMissingUser();
    return a;
}
