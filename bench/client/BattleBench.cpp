#include "bench/Bench.h"
#include "engine/Engine.h"
#include "main/Logic/GameLevel.h"
#include "main/UI/Framework/Sound.h"
#include "tests/main/Logic/Armies.h"

namespace {

using namespace velmora;
using namespace velmora::engine;

enum class Work { UpToTheDrawList, WithDrawing };

/// A frame of the largest battle, 840 units, over the five seconds in which the armies meet (the first third of a
/// second in the short run).
void largestBattleFrame(benchmark::State& state, Work work) {
    StopSound();
    auto& view = director().scene().add<ScrollView>(Size{960, 540}, ScrollView::Direction::Horizontal);
    const auto level = GameLevel::Create(GameLevel::ServerFight, view);
    view.scrollToPercent(50);
    CalculateFightInfo(test::pitchedBattle(20, 1));
    director().advance(2);

    const auto frame = [work] {
        director().step();
        if (work == Work::WithDrawing)
            benchmark::DoNotOptimize(director().capture());
        else
            benchmark::DoNotOptimize(director().collect().batches().size());
    };
    frame();
    for (auto _ : state)
        frame();
    level->Destroy();
    resetServices();
}
VELMORA_BENCHMARK_CAPTURE(largestBattleFrame, upToTheDrawList, Work::UpToTheDrawList)
    ->Apply(bench::iterations<150, 10>)
    ->Unit(benchmark::kMillisecond);
VELMORA_BENCHMARK_CAPTURE(largestBattleFrame, withDrawing, Work::WithDrawing)
    ->Apply(bench::iterations<150, 10>)
    ->Unit(benchmark::kMillisecond);

} // namespace
