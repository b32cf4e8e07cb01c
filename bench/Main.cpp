#include "bench/Bench.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {
namespace {

bool isShort = false;
std::vector<std::string> screens;
constexpr std::string_view ScreenOption = "--screen=";

/// The console's report, remembering the benchmarks that failed.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::vector<std::string> failed;

    void ReportRuns(const std::vector<Run>& runs) override {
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

} // namespace velmora::bench

int main(int argc, char** argv) {
    using namespace velmora::bench;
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
    if (isShort) arguments.push_back(shortTime);
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument != "--short" && !argument.starts_with(ScreenOption)) arguments.push_back(argv[index]);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);

    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& failure : reporter.failed)
        std::fprintf(stderr, "FAILED %s\n", failure.c_str());
    return reporter.failed.empty() ? 0 : 1;
}
