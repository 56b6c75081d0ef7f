#pragma once
// The floor under a month of long entries: on a virtual machine a page's first touch can cost
// far more than reading the file, so what writing a month's bytes into memory new to the
// process costs is printed beside what those entries add.

#include <chrono>
#include <cstddef>
#include <cstring>

#include <sys/mman.h>

#include <benchmark/benchmark.h>

// The seconds it takes to map `bytes` bytes afresh and write them once; negative when the
// mapping fails.
inline double firstTouchSeconds(std::size_t bytes)
{
    const auto start = std::chrono::steady_clock::now();
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return -1;
    std::memset(memory, 1, bytes);
    benchmark::ClobberMemory();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::munmap(memory, bytes);
    return seconds;
}
