#include "bench/Bench.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "server/Features.h"
#include "server/core/World.h"
#include "server/features/SettledFights.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

// An hour of country war among bot lords, on a clock that the benchmark steps a second at a time: the bots march,
// besiege, defend and call each other, and every city battle fights its queues out. Each fight that the war settles
// is computed again as the server computed it, to time it alone; the hour's CPU time leaves that second computation
// out.

namespace {

using namespace velmora;

/// 9:00 on 1 January 2026, UTC, when the first war hours begin.
constexpr double WarBegins = 1'767'258'000;
constexpr int Hour = 3600;
/// The short run's part of the hour, long enough for the first city battles to be fought out.
constexpr int ShortRunSeconds = 600;

void warHour(benchmark::State& state) {
    const int bots = int(state.range(0));
    for (auto _ : state) {
        const test::TempFolder home;
        std::ofstream(home.path() / "settings.ini") << "[map]\nbots = " << bots << "\n";
        double now = WarBegins;
        server::World world({.home = home.path(),
                             .clock = [&now] { return now; },
                             .cheapHashing = true,
                             .hashingThreads = 0,
                             .log = [](engine::LogLevel, std::string_view) {},
                             .seed = 1},
                            server::installFeatures);
        std::vector<double> fightMs;
        world.state<server::SettledWarFight>().heard = [&fightMs](const FightInfo& sent) {
            FightInfo record = sent;
            record.time = 0;
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(fight::CalculateFightInfo(installedTables(), record));
            fightMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        };
        const std::clock_t cpuStart = std::clock();
        for (int second = 0; second < bench::sized(Hour, ShortRunSeconds); ++second) {
            now += 1;
            world.update();
        }
        // Less the time of computing each fight a second time.
        double again = 0;
        for (const double ms : fightMs)
            again += ms / 1000;
        const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC - again;
        std::ranges::sort(fightMs);
        state.counters["fights"] = double(fightMs.size());
        state.counters["fight_median_ms"] = fightMs.empty() ? 0 : fightMs[fightMs.size() / 2];
        state.counters["fight_max_ms"] = fightMs.empty() ? 0 : fightMs.back();
        state.counters["hour_cpu_s"] = cpuSeconds;
    }
}

VELMORA_BENCHMARK(warHour)->Arg(30)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
