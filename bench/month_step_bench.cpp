// One arrow-key step of the calendar window: the autosave of the shown month (31 entries of 300
// bytes, written through the temporary file, flushed to disk and renamed), then App.changeMonth
// loading the next month's file, recolouring and laying the grid out. The calendar's folder
// holds 240 month files (2005 to 2024). The layout alone on the same window is measured beside
// it. Only the key press is timed: the repaint it asks for runs later, on the event loop.
// Beside them: Preferences OK on the same window (one 60 Hz frame, 16.7 ms, is its bar) and
// one safe save alone.
//
// The calendar lives in the temporary home of bench_calendar.h.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench_calendar.h"
#include "calendar/month_file.h"
#include "framework/folders.h"
#include "framework/qt_services.h"
#include "settings/option_win.h"
#include "window/cal_window.h"
#include "window/grid_view.h"

namespace {

constexpr int kFirstYear = 2005;
constexpr int kLastYear = 2024;
constexpr std::size_t kEntryBytes = 300;

std::string entryText(int year, int month, int day)
{
    std::string entry = "Entry of " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) +
                        ": \xC3\xA9t\xC3\xA9 && ";
    while (entry.size() < kEntryBytes)
        entry += "lorem ipsum ";
    entry.resize(kEntryBytes);
    return entry;
}

void writeCalendar(const FolderItem& folder)
{
    CalendarClass date;
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            date.year = y;
            date.month = m;
            MonthFile::Month month{"Bench", y, m, 1, date.figureDaysInMonth(), {}};
            for (int d = 1; d <= month.daysInMonth; ++d)
                month.days.push_back({std::to_string(d) + "\r" + entryText(y, m, d), d % 7 == 0, d % 7 == 0 ? "255-0-0" : ""});
            folder.child(*MonthFile::fileName(date.convertMonthToString(), y)).writeAll(MonthFile::encode(month));
        }
    }
}

struct Calendar {
    std::unique_ptr<QTemporaryDir> home;
    CalWindow* window = nullptr;
};

Calendar& calendar()
{
    static Calendar c;
    if (c.window)
        return c;
    c.home = makeBenchHome();
    startBenchCalendar("Bench", kFirstYear, 1);
    writeCalendar(*userFolder("Bench"));

    c.window = &calWindow();
    c.window->loadShownMonth();
    c.window->show();
    QCoreApplication::processEvents();
    return c;
}

void pressKey(CalWindow& w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w.view(), &press); // the view passes it on to the window
}

// Where a run of steps stands: steps go back and forth between the first and the last month
// they reach, and a repetition goes on from where the last one stopped.
struct Sweep {
    Qt::Key onward;
    Qt::Key back;
    bool forward = true;
    bool started = false;
};

void stepAcross(benchmark::State& state, Sweep& sweep)
{
    Calendar& c = calendar();
    if (!sweep.started) {
        app().changeMonth("1", std::to_string(kFirstYear), *c.window);
        sweep.started = true;
    }
    for (auto _ : state) {
        pressKey(*c.window, sweep.forward ? sweep.onward : sweep.back);
        const CalendarClass& at = *app().calendar.date;
        if (sweep.forward && at.year == kLastYear && (at.month == 1 || at.month == 12))
            sweep.forward = false;
        else if (!sweep.forward && at.year == kFirstYear && at.month == 1)
            sweep.forward = true;
        benchmark::DoNotOptimize(c.window->StaticText1[42]);
    }
    // The repaints the steps asked for run between repetitions, untimed.
    QCoreApplication::processEvents();
}

// Up and down through the Januaries: every month saved and loaded has 31 entries.
void BM_ArrowKeyStep(benchmark::State& state)
{
    static Sweep sweep{Qt::Key_Up, Qt::Key_Down};
    stepAcross(state, sweep);
}

// Right and left through all 240 months (28 to 31 entries each).
void BM_ArrowKeyStepAllMonths(benchmark::State& state)
{
    static Sweep sweep{Qt::Key_Right, Qt::Key_Left};
    stepAcross(state, sweep);
}

void BM_LayoutAlone(benchmark::State& state)
{
    Calendar& c = calendar();
    for (auto _ : state) {
        c.window->calibrateCalWindow();
        benchmark::DoNotOptimize(c.window->StaticText1[42]);
    }
}

// Preferences OK: the preferences applied to the window, their file written, the shown month
// saved and reloaded, laid out and repainted at once. Opening the window is not timed.
void BM_PreferencesOk(benchmark::State& state)
{
    Calendar& c = calendar();
    for (auto _ : state) {
        state.PauseTiming();
        app()._FileTibbetPrefs_Action();
        OptionWin* window = OptionWin::existing();
        state.ResumeTiming();
        window->OkButton_Action();
        c.window->view()->repaint();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// One safe save of a month file of 31 entries on its own, for scale.
void BM_SafeSave(benchmark::State& state)
{
    Calendar& c = calendar();
    const FolderItem file = userFolder("Bench")->child("Safe save.tib");
    const std::string bytes = *userFolder("Bench")->child("January 2005.tib").readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(file.writeAll(bytes));
    benchmark::DoNotOptimize(c.window);
}

// One step per repetition, so the median reported is the median of single steps.
void perStep(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Repetitions(400)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_ArrowKeyStep)->Apply(perStep);
BENCHMARK(BM_LayoutAlone)->Apply(perStep);
BENCHMARK(BM_ArrowKeyStepAllMonths)->Apply(perStep);
BENCHMARK(BM_PreferencesOk)->Apply(perStep);
BENCHMARK(BM_SafeSave)->Apply(perStep);

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, std::make_unique<NoDialogs>(), [] { delete calendar().window; });
}
