// Re-laying out the month grid as a window is resized: one layout per iteration, cycling
// through 100 window sizes. The reported median is the time of one layout.

#include <array>
#include <memory>

#include <benchmark/benchmark.h>

#include "calendar/month_grid.h"

namespace {

std::array<std::pair<int, int>, 100> windowSizes()
{
    std::array<std::pair<int, int>, 100> sizes{};
    for (int i = 0; i < 100; ++i)
        sizes[static_cast<std::size_t>(i)] = {320 + i * 17, 240 + (i * 37) % 900};
    return sizes;
}

// March 2024, weeks from Monday.
void showMarch(MonthGrid& grid)
{
    grid.calendar().date = std::make_unique<CalendarClass>();
    grid.calendar().date->year = 2024;
    grid.calendar().date->month = 3;
    grid.prefs().userStartOfWeek = 2;
    grid.prefs().currentFontSize = 10;
    grid.prefs().WeekDayHeaderFontSize.fill(12);
}

// One layout step per iteration, each for the next of the 100 sizes.
template <typename Layout>
void cycleSizes(benchmark::State& state, Layout layout)
{
    MonthGrid grid;
    showMarch(grid);
    grid.initCalendar();
    const auto sizes = windowSizes();
    std::size_t k = 0;
    for (auto _ : state) {
        grid.setGridSize(sizes[k].first, sizes[k].second);
        grid.setPrintLayout(PrintLayout{sizes[k].first, sizes[k].second, false, false});
        layout(grid);
        benchmark::DoNotOptimize(grid.StaticText1[42]);
        k = (k + 1) % sizes.size();
    }
}

void BM_FullLayout(benchmark::State& state)
{
    cycleSizes(state, [](MonthGrid& g) { g.calibrateCalWindow(); });
}

void BM_WorkWeekLayout(benchmark::State& state)
{
    // The work week follows a full layout of the same size, as when printing.
    cycleSizes(state, [](MonthGrid& g) {
        g.calibrateCalWindow();
        g.calibrateCalWindowForWorkWeek("middle");
    });
}

} // namespace

BENCHMARK(BM_FullLayout)->Repetitions(15)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);
BENCHMARK(BM_WorkWeekLayout)->Repetitions(15)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);

BENCHMARK_MAIN();
