/*
 * Registers one benchmark that throws and one that counts its work, then runs the bench program in
 * process with --short. The benchmark bodies leave their results in two globals, which the test
 * reads once run() has returned, beside the captured output.
 */
#include "bench/Bench.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace velmora::bench {
namespace {

using testing::HasSubstr;

int iterationsAfterTheFailure = 0;
int amountOfWork = 0;

void failing(benchmark::State& state) {
    for (auto _ : state)
        throw std::runtime_error("no stage 9");
}
VELMORA_BENCHMARK(failing)->Iterations(1);

void following(benchmark::State& state, int full, int small) {
    // Under --short, sized(20, 2) gives 2, and iterations<150, 3> likewise gives 3 rounds.
    amountOfWork = sized(full, small);
    for (auto _ : state)
        ++iterationsAfterTheFailure;
}
VELMORA_BENCHMARK_CAPTURE(following, sized, 20, 2)->Apply(iterations<150, 3>);

TEST(Benchmarks, TheShortRunDoesLessWorkAndAFailureIsNamedWhileTheRestStillRun) {
    // Writable arrays, since argv holds char* and not const char*.
    char program[] = "bench", shortRun[] = "--short";
    char* arguments[] = {program, shortRun};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run(2, arguments);
    const std::string report = testing::internal::GetCapturedStdout(), errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 1);
    EXPECT_THAT(errors, HasSubstr("FAILED failing/iterations:1: no stage 9"));
    EXPECT_THAT(report, HasSubstr("following/sized/iterations:3"));
    EXPECT_EQ(iterationsAfterTheFailure, 3) << "the short run's iterations, not the full run's 150";
    EXPECT_EQ(amountOfWork, 2);
}

} // namespace
} // namespace velmora::bench
