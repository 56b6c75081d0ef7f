#pragma once
// Whether every benchmark measured. A benchmark that could not measure (a file not written, a
// peer not run, a process that reported nothing) ends with an error, and its figures, or the
// zeros in their place, are no result: the run then prints no summary and exits non-zero.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Why benchmarks could not measure, each reason once.
inline std::vector<std::string>& notMeasured()
{
    static std::vector<std::string> reasons;
    return reasons;
}

inline void noteNotMeasured(const std::string& why)
{
    if (std::find(notMeasured().begin(), notMeasured().end(), why) == notMeasured().end())
        notMeasured().push_back(why);
}

// Ends the benchmark with an error (the first one given) and counts the run as failed.
// Through this rather than SkipWithError alone: the aggregates of repetitions leave out a
// repetition's error. A ranged-for loop goes on after it; the caller leaves the loop.
inline void couldNotMeasure(benchmark::State& state, const std::string& why)
{
    if (state.error_occurred())
        return;
    noteNotMeasured(why);
    state.SkipWithError(why.c_str());
}

// Passes every report on to the display the command line chose, noting any run that ended
// with an error, so a SkipWithError of its own also fails the run.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorNotingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                noteNotMeasured(run.error_message);
        }
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

private:
    benchmark::BenchmarkReporter* display_; // the library's own, which it keeps
};

// Runs the benchmarks the command line asks for (after benchmark::Initialize); false, each
// reason on standard error, when any of them could not measure.
inline bool runEveryBenchmark()
{
    ErrorNotingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (notMeasured().empty())
        return true;
    for (const std::string& reason : notMeasured())
        std::fprintf(stderr, "not measured: %s\n", reason.c_str());
    return false;
}
