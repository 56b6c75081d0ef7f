#pragma once
// The tail of every benchmark main: run the benchmarks the command line asks for, then `after`
// (the summary a benchmark prints beside Google Benchmark's table) when every one measured.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench_report.h"
#include "framework/folder_item.h"

// The files a benchmark sets up: one that cannot be written ends the run, which would
// otherwise time something else.
inline void writeBenchFile(const FolderItem& file, std::string_view bytes)
{
    if (!file.writeAll(bytes)) {
        std::fprintf(stderr, "cannot write %s\n", file.pathString().c_str());
        std::exit(1);
    }
}

// `argc` by reference: an application object made from it sees the arguments the benchmark
// library takes out of argv. A benchmark that could not measure fails the run, and `after` is
// not run: its summary would judge figures that were never taken.
inline int runBenchmarks(int& argc, char** argv, const std::function<void()>& after)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!runEveryBenchmark())
        return 1;
    after();
    return 0;
}
