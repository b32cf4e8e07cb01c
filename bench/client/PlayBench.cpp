#include "engine/Engine.h"
#include "main/UI/Framework/UISystem.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"
#include "tools/drive/Target.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <thread>
#include <unistd.h>

// The whole client with its development server in one process, drawing every frame where that is what is measured.

namespace {

using namespace velmora;
using engine::director;
using Clock = std::chrono::steady_clock;

constexpr UIType Screens[] = {UIType_CustomMap, UIType_BuZhen, UIType_SoldierUI, UIType_ShaChangDianBing,
                              UIType_PlayerInfo};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double residentMegabytes() {
    malloc_trim(0);
    double total = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

struct Game {
    drive::Rig rig{{}};
    drive::Player player{rig, "."};

    Game() { engine::images().setDecodesAhead(true); }

    void play(std::string_view steps) {
        for (const auto& step : drive::parseJourney("bench", steps))
            player.play(step);
    }

    /// Paces the frames as a window does. Returns the milliseconds of the slowest frame.
    double drawFor(double seconds) {
        double slowest = 0;
        for (int frame = 0; frame < std::lround(seconds * engine::Director::TicksPerSecond); ++frame) {
            const auto start = Clock::now();
            rig.tick();
            director().capture();
            slowest = std::max(slowest, millisecondsSince(start));
            std::this_thread::sleep_until(start + std::chrono::duration<double>(engine::Director::TickSeconds));
        }
        return slowest;
    }
};

void launchToLogin(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Game game;
        while (!drive::Target("Button_3").touchPoint())
            game.drawFor(engine::Director::TickSeconds);
        state.SetIterationTime(millisecondsSince(start) / 1000);
    }
}
BENCHMARK(launchToLogin)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void slowestFrameOfAFirstOpening(benchmark::State& state) {
    Game game;
    game.play("include common/login-demo.journey");
    game.drawFor(2);
    for (auto _ : state) {
        for (const UIType screen : Screens) {
            const auto start = Clock::now();
            OpenUI(screen);
            const double building = millisecondsSince(start);
            state.counters[std::string(screenName(screen)) + " ms"] =
                std::max(building + game.drawFor(engine::Director::TickSeconds), game.drawFor(1.5));
            CloseUI(screen);
            game.drawFor(1);
        }
    }
}
BENCHMARK(slowestFrameOfAFirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Each of 20 rounds is ten screen openings and an arena fight.
void memory(benchmark::State& state) {
    constexpr int Rounds = 20;
    Game game;
    game.play("include common/login-demo.journey\n server set demo challenges 99");
    game.drawFor(1);
    state.counters["city MB"] = residentMegabytes();
    for (auto _ : state) {
        for (int round = 1; round <= Rounds; ++round) {
            for (size_t opening = 0; opening < 2 * std::size(Screens); ++opening) {
                OpenUI(Screens[opening % std::size(Screens)]);
                game.rig.wait(1.5);
                director().capture();
                CloseUI(Screens[opening % std::size(Screens)]);
                game.rig.wait(1);
            }
            game.play("tap _arenaButton\n wait 2\n tap _card[1]\n tap Button_1\n wait 7");
            director().capture();
            state.counters["battle MB"] = std::max<double>(state.counters["battle MB"], residentMegabytes());
            game.play("until @UIType_BattleResUI 300\n wait 3\n tap \"确\"\n tap _closeButton\n wait 1");
            if (round == 2 || round == Rounds)
                state.counters[fmt::format("after round {:02} MB", round)] = residentMegabytes();
        }
    }
}
BENCHMARK(memory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
