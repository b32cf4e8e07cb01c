#pragma once

#include <benchmark/benchmark.h>

#include <exception>
#include <string>
#include <vector>

// Shared by every benchmark program, whose main is bench/Main.cpp.

namespace velmora::bench {

/// Whether this is the short run (`--short`): every benchmark once, on less work, to show that each still runs.
bool shortRun();
/// The screens named by `--screen=NAME` (repeatable), to which the benchmarks of every screen keep; empty for all.
const std::vector<std::string>& screensNamed();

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
