/*
 * Registers benchmark bodies behind a catch and runs the ones the command line picks. Registration
 * happens in static initialisers, before `run` has read any option, so short iteration counts are
 * only collected then and applied once `--short` has been seen. `run` takes out its own options,
 * passes the rest to Google Benchmark and turns the failures its reporter gathered into the exit
 * status.
 */
#include "bench/Bench.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::bench {
namespace {

bool isShort = false;
std::vector<std::string> screens;
std::vector<std::pair<benchmark::internal::Benchmark*, benchmark::IterationCount>> shortened;
constexpr std::string_view ScreenOption = "--screen=";

/// The console's report, remembering the benchmarks that failed.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::vector<std::string> failed;

    void ReportRuns(const std::vector<Run>& runs) override {
        // An exception caught in `add` arrives here as a run with its error set.
        for (const Run& run : runs)
            if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

bool shortRun() {
    return isShort;
}

const std::vector<std::string>& screensNamed() {
    return screens;
}

void shortenTo(benchmark::internal::Benchmark* benchmark, benchmark::IterationCount iterations) {
    shortened.emplace_back(benchmark, iterations);
}

benchmark::internal::Benchmark* add(const char* name, std::function<void(benchmark::State&)> body) {
    // The body is moved into the lambda because the benchmark runs after this call has returned.
    return benchmark::RegisterBenchmark(name, [body = std::move(body)](benchmark::State& state) {
        try {
            body(state);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    });
}

int run(int argc, char** argv) {
    // The short run spends little time on the benchmarks that repeat until their figure settles; a later
    // --benchmark_min_time still wins.
    std::vector<char*> arguments{argv[0]};
    static char shortTime[] = "--benchmark_min_time=0.01";
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--short")
            isShort = true;
        else if (argument.starts_with(ScreenOption))
            screens.emplace_back(argument.substr(ScreenOption.size()));
    }
    if (isShort) {
        arguments.push_back(shortTime);
        // Replaces the full count set at registration: with `iterations<150, 10>`, 150 becomes 10
        // here.
        for (const auto& [benchmark, iterations] : shortened)
            benchmark->Iterations(iterations);
    }
    // The program's own options are left out, as the check for unrecognised arguments would end
    // the run on them.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument != "--short" && !argument.starts_with(ScreenOption)) arguments.push_back(argv[index]);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);

    // Initialize removes the flags it knows and lowers `count`, so whatever remains is
    // unrecognised.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& failure : reporter.failed)
        std::fprintf(stderr, "FAILED %s\n", failure.c_str());
    return reporter.failed.empty() ? 0 : 1;
}

} // namespace velmora::bench
