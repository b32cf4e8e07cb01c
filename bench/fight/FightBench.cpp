#include "bench/Bench.h"
#include "tests/main/fight/FightFixture.h"

namespace velmora::fight {
namespace {

/// The aim: 30 ms for five full teams a side, which is 210 units.
void wholeFight(benchmark::State& state) {
    const TableDataManager tables = test::fightTables();
    const FightInfo record = test::mirrorRecord(tables, int(state.range(0)), 1);
    for (auto _ : state)
        state.counters["steps"] = CalculateFightInfo(tables, record).frames;
}
VELMORA_BENCHMARK(wholeFight)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

/// The aim: a step with 20 teams a side costs at most six times one with 5. Nobody falls, so that every step
/// measured, marching or fighting, has all the units.
void oneStep(benchmark::State& state) {
    const TableDataManager tables = test::fightTables();
    FightInfo record = test::mirrorRecord(tables, int(state.range(0)), 1);
    for (FightTeam& team : record.attacker.teams)
        team.soldier_hp = team.hero_hp = 1'000'000'000;
    record.defender.teams = record.attacker.teams;
    RecordFight fight(tables, record);
    for (auto _ : state)
        benchmark::DoNotOptimize(fight.step());
}
VELMORA_BENCHMARK(oneStep)->Arg(5)->Arg(20)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmora::fight
