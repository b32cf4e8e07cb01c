#pragma once

#include <benchmark/benchmark.h>

#include <exception>

// Shared by every benchmark program, whose main is bench/Main.cpp.

namespace velmora::bench {

/// Whether this is the short run (`--short`): every benchmark once, on less work, to show that each still runs.
bool shortRun();

/// Runs a benchmark's body. An exception from it fails that benchmark, with its message, and the program's exit
/// status, while the benchmarks after it still run.
template <class Body>
void guarded(benchmark::State& state, Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

} // namespace velmora::bench
