#pragma once
// The tail of every benchmark main: run the benchmarks the command line asks for, then `after`
// (the summary a benchmark prints beside Google Benchmark's table).

#include <functional>

#include <benchmark/benchmark.h>

// `argc` by reference: an application object made from it sees the arguments the benchmark
// library takes out of argv.
inline int runBenchmarks(int& argc, char** argv, const std::function<void()>& after)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    after();
    return 0;
}
