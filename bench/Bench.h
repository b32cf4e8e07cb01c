#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

// Shared by every benchmark program, whose main is bench/Main.cpp. A benchmark is registered with the two macros
// below, which name it as Google Benchmark's BENCHMARK and BENCHMARK_CAPTURE do and take the same settings after
// them, and run its body guarded: an exception from the body fails that benchmark, with its name and the message,
// and the program's exit status, while the benchmarks after it still run and print.

namespace velmora::bench {

/// Whether this is the short run (`--short`): every benchmark once, on less work, to show that each still runs.
bool shortRun();
/// The screens named by `--screen=NAME` (repeatable), to which the benchmarks of every screen keep; empty for all.
const std::vector<std::string>& screensNamed();

/// How much work a benchmark does: `full`, or `small` in the short run. Read it in the body, once the options are.
template <class Amount>
Amount sized(Amount full, Amount small) {
    return shortRun() ? small : full;
}

/// A fixed count of iterations, and the few of the short run: `->Apply(bench::iterations<150, 5>)`.
void shortenTo(benchmark::internal::Benchmark* benchmark, benchmark::IterationCount iterations);
template <benchmark::IterationCount Full, benchmark::IterationCount Short>
void iterations(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(Full);
    shortenTo(benchmark, Short);
}

/// Registers a benchmark whose body runs guarded.
benchmark::internal::Benchmark* add(const char* name, std::function<void(benchmark::State&)> body);

/// Runs the benchmarks that the arguments pick, the short run's and `--screen`'s besides Google Benchmark's, and
/// returns the exit status: 1 when one of them failed, after all have run.
int run(int argc, char** argv);

} // namespace velmora::bench

#define VELMORA_BENCH_CONCAT(a, b) VELMORA_BENCH_CONCAT2(a, b)
#define VELMORA_BENCH_CONCAT2(a, b) a##b
#define VELMORA_BENCH_REGISTER(name, ...)                                                                              \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* const VELMORA_BENCH_CONCAT(registered_, __COUNTER__) =   \
        ::velmora::bench::add(name, [](::benchmark::State& state) { __VA_ARGS__; })

/// The benchmark `function(state)`, named `function`.
#define VELMORA_BENCHMARK(function) VELMORA_BENCH_REGISTER(#function, function(state))
/// The benchmark `function(state, arguments...)`, named `function/case`.
#define VELMORA_BENCHMARK_CAPTURE(function, case, ...)                                                                 \
    VELMORA_BENCH_REGISTER(#function "/" #case, function(state, __VA_ARGS__))
