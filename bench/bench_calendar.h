#pragma once
// What the benchmarks that drive a calendar window share: a temporary home, a fresh
// application object showing one month of one calendar, services that allow no dialog, and the
// main that runs them on an offscreen application.
//
// The home is a temporary folder under $TIBBET_BENCH_DIR, else the system's temporary folder,
// which should be on the disk the calendars would be on (not a RAM disk).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QTemporaryDir>

#include "app/app.h"
#include "bench_main.h"
#include "framework/heap_settings.h"
#include "framework/qt_services.h"

// Nothing a benchmark times should need the user: a message or a beep means the bench is wrong.
class NoDialogs : public QtServices {
public:
    void message(const std::string& text) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        std::exit(1);
    }
    void beep() override
    {
        std::fputs("unexpected beep\n", stderr);
        std::exit(1);
    }
};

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
    a.prefs.userStartOfWeek = 1;
    a.prefs.currentFontSize = 9;
    a.prefs.WeekDayHeaderFontSize.fill(12);
    a.calendar.date = std::make_unique<CalendarClass>();
    a.calendar.date->year = year;
    a.calendar.date->month = month;
    a.calendar.user = user;
    a.checkUsersFolder();
    a.replaceMissingUser();
    return a;
}

// Runs the registered benchmarks on an offscreen application with `services` installed and the
// program's own allocator settings; `done` runs after them, while the application still exists.
inline int runWindowBenchmarks(int argc, char** argv, std::unique_ptr<SystemServices> services,
                               const std::function<void()>& done)
{
    keepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    installServices(std::move(services));
    return runBenchmarks(argc, argv, done);
}
