// A speed target: how much one benchmark may cost against another of the same run.
#pragma once

#include <cstddef>

#include <benchmark/benchmark.h>

namespace lantern {

// Declare one at namespace scope, naming benchmarks as their rows are named ("Clone/1000").
struct Ratio {
  Ratio(const char* title, const char* measured, const char* baseline, double target);
  // One without a limit, printed to compare with the rows beside it.
  Ratio(const char* title, const char* measured, const char* baseline);
};

// A benchmark's time in milliseconds, printed without a limit.
struct Milliseconds {
  Milliseconds(const char* title, const char* benchmark);
};

// The same for an upper limit on one of a benchmark's counters, such as draw calls or allocations.
struct Limit {
  Limit(const char* title, const char* benchmark, const char* counter, double target);
};

// How often this thread has called operator new.
size_t AllocationCount();

}  // namespace lantern
