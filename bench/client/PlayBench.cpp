#include "bench/Bench.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/layout/Layout.h"
#include "engine/render/Images.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Navigation/ScreenRoles.h"
#include "main/UI/WorldMap/UIWorldMap.h"
#include "main/worldmap/WorldMap.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"
#include "tools/drive/Survey.h"
#include "tools/drive/Target.h"

#include <fstream>
#include <malloc.h>
#include <thread>
#include <unistd.h>

// The whole client with its development server in one process, drawing every frame where that is what is measured.

namespace {

using namespace velmora;
using engine::director;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double residentMegabytes() {
    malloc_trim(0);
    double total = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// The slowest frames of one screen's opening and of its closing.
struct Opening {
    double opening;
    double closing;
};

struct Game {
    drive::Rig rig;
    drive::Player player{rig, "."};

    explicit Game(ClientOptions options = {}) : rig(std::move(options)) { engine::images().setDecodesAhead(true); }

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

    /// Opens the screen as the test of all screens does, and leaves it as a player would; the short run watches
    /// each for less time.
    Opening openAndClose(UIType type) {
        const auto start = Clock::now();
        uiSystem().open(type, exampleArguments(type));
        const double building = millisecondsSince(start);
        const double opening =
            std::max(building + drawFor(engine::Director::TickSeconds), drawFor(bench::sized(1.5, 0.5)));
        close(type);
        return {opening, drawFor(bench::sized(1.0, 0.3))};
    }

    /// On stepped time, drawing only the screen at rest.
    void openAndWait(UIType type) {
        OpenUI(type);
        rig.wait(1.5);
        director().capture();
        close(type);
        rig.wait(1);
    }

    static void close(UIType type) {
        CloseUI(type, hasRole(type, role::Persistent) ? Closing::AtOnce : Closing::WithTransition);
    }
};

/// Whether a player can start now: the login screen's enter control takes a touch at its centre, no layout around it
/// still plays an entrance, and no picture is still decoding.
bool loginTakesInput() {
    if (!uiSystem().isOpen(UIType_LoginUI) || engine::images().busy()) return false;
    for (const auto& sighting : drive::survey()) {
        const std::string& name = sighting.node->name();
        if ((name != "Button_3" && name != "_enterGameButton") || !drive::Target(name).touchPoint()) continue;
        bool entering = false;
        for (const engine::Node* node = sighting.node; node; node = node->parent())
            if (const auto* layout = dynamic_cast<const engine::Layout*>(node))
                entering = entering || (layout->playing() && !layout->loops());
        if (!entering) return true;
    }
    return false;
}

/// From the start of the process to the first frame at which the login screen takes input.
void launchToLogin(benchmark::State& state, const ClientOptions& options) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Game game(options);
        // The slowest frames of the logo and of the login screen, as a player launching the game sees them.
        double logo = 0, login = 0;
        while (!loginTakesInput()) {
            const double frame = game.drawFor(engine::Director::TickSeconds);
            double& slowest = uiSystem().isOpen(UIType_LoginUI) ? login : logo;
            slowest = std::max(slowest, frame);
        }
        state.SetIterationTime(millisecondsSince(start) / 1000);
        state.counters["logo ms"] = logo;
        state.counters["login ms"] = login;
    }
}
VELMORA_BENCHMARK_CAPTURE(launchToLogin, default, ClientOptions{})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
VELMORA_BENCHMARK_CAPTURE(launchToLogin, tw, ClientOptions{.edition = Edition::Tw})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Every screen of the catalog, opened twice: first as it is made, and again when it is kept. The counters are the
/// slowest of all; the table on the standard error has each screen's.
void openingsIn(benchmark::State& state, const ClientOptions& options) {
    Game game(options);
    game.play("include common/login-demo.journey");
    game.drawFor(2);
    // The short run opens every 32nd screen; `--screen` names the ones to open.
    const std::vector<UIType> all = registeredScreens();
    std::vector<UIType> screens;
    for (size_t index = 0; index < all.size(); index += bench::sized(1, 32))
        screens.push_back(all[index]);
    if (!bench::screensNamed().empty()) screens.clear();
    for (const std::string& name : bench::screensNamed()) {
        const auto type = screenNamed(name);
        if (!type || std::ranges::find(all, *type) == all.end()) throw engine::Error("no screen is called {}", name);
        screens.push_back(*type);
    }
    for (auto _ : state) {
        double first = 0, again = 0, closing = 0;
        fmt::print(stderr, "{:<28} {:>9} {:>9} {:>9}\n", "slowest frame, ms", "first", "again", "closing");
        for (const UIType type : screens) {
            const Opening made = game.openAndClose(type), kept = game.openAndClose(type);
            fmt::print(stderr, "{:<28} {:9.1f} {:9.1f} {:9.1f}\n", screenName(type), made.opening, kept.opening,
                       std::max(made.closing, kept.closing));
            first = std::max(first, made.opening);
            again = std::max(again, kept.opening);
            closing = std::max({closing, made.closing, kept.closing});
        }
        state.counters["screens"] = double(screens.size());
        state.counters["first ms"] = first;
        state.counters["again ms"] = again;
        state.counters["closing ms"] = closing;
    }
}
void slowestFrameOfEveryOpening(benchmark::State& state) {
    openingsIn(state, {});
}
VELMORA_BENCHMARK(slowestFrameOfEveryOpening)->Iterations(1)->Unit(benchmark::kMillisecond);
/// The openings again in the tw edition, which loads its text map and tables on top.
VELMORA_BENCHMARK_CAPTURE(openingsIn, tw, ClientOptions{.edition = Edition::Tw})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// Screens that the city opens and that lead nowhere else, so that each round comes back to the city for its fight.
constexpr UIType RoundScreens[] = {UIType_CustomMap, UIType_BuZhen, UIType_SoldierUI, UIType_ShaChangDianBing,
                                   UIType_PlayerInfo};

/// What the program holds of the heap, however the allocator has laid it out in pages.
double heapMegabytes() {
    const auto info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1 << 20);
}

double picturesMegabytes() {
    return double(engine::images().loadedBytes()) / (1 << 20);
}

/// After a round to warm the caches, each of 20 rounds (5 in the short run) is ten screen openings (three) and an arena
/// fight; the rounds go on until the demo lord has lost a fight, which comes from the sixth or a little later, and the
/// run fails without a loss. The resident figure moves by a few megabytes from round to round as the allocator lays out
/// its pages, so the growth is also given as the heap in use, and apart from the pictures in memory; the table on the
/// standard error has each round's.
void memory(benchmark::State& state) {
    const int Rounds = bench::sized(20, 5), OpeningsEachRound = bench::sized(10, 3);
    Game game;
    game.play("include common/login-demo.journey\n server set demo challenges 99");
    game.drawFor(1);
    state.counters["city MB"] = residentMegabytes();
    size_t openings = 0;
    int wins = 0, losses = 0;
    const auto round = [&] {
        for (int opening = 0; opening < OpeningsEachRound; ++opening)
            game.openAndWait(RoundScreens[openings++ % std::size(RoundScreens)]);
        game.play("tap _arenaButton\n wait 2\n tap _card[1]\n tap Button_1\n wait 7");
        director().capture();
        state.counters["battle MB"] = std::max<double>(state.counters["battle MB"], residentMegabytes());
        // Each won fight climbs the ladder to stronger opponents, and from the sixth the demo lord loses: the
        // result then offers a way back and a second try in place of its confirmation.
        game.play("until @UIType_BattleResUI 300\n wait 3");
        const bool won = drive::Target("_homeButton1").shows();
        won ? ++wins : ++losses;
        game.play(won ? "tap _homeButton1" : "tap Button_3");
        game.play("tap _closeButton\n wait 1");
    };
    for (auto _ : state) {
        round();
        wins = losses = 0;
        const double warm = residentMegabytes(), warmHeap = heapMegabytes(), warmPictures = picturesMegabytes();
        fmt::print(stderr, "{:<8} {:>11} {:>11} {:>11}\n", "round", "resident MB", "heap MB", "pictures MB");
        // The fights' seeds come from the server's one stream of chance, which the bots draw from as well, so the
        // first loss may come a few fights later: the rounds go on until it has come, up to four times their number.
        int counted = 1;
        for (; counted <= Rounds || (losses == 0 && counted <= 4 * Rounds); ++counted) {
            round();
            fmt::print(stderr, "{:<8} {:11.1f} {:11.1f} {:11.1f}\n", counted, residentMegabytes(), heapMegabytes(),
                       picturesMegabytes());
        }
        if (losses == 0) throw engine::Error("no arena fight was lost, so the result's second way went untried");
        const double growth = residentMegabytes() - warm, picturesGrowth = picturesMegabytes() - warmPictures;
        state.counters["warm MB"] = warm;
        state.counters["growth MB"] = growth;
        state.counters["heap growth MB"] = heapMegabytes() - warmHeap;
        state.counters["pictures growth MB"] = picturesGrowth;
        state.counters["growth beside pictures MB"] = growth - picturesGrowth;
        state.counters["openings"] = double(openings) - OpeningsEachRound;
        state.counters["battles"] = counted - 1;
        state.counters["battles won"] = wins;
        state.counters["battles lost"] = losses;
    }
}
VELMORA_BENCHMARK(memory)->Iterations(1)->Unit(benchmark::kSecond);

/// The middle of the window's worth of world that holds the most cities, with the length of a drag beside it.
engine::Vec2 busiestPart(engine::Size window, float drag) {
    engine::Vec2 best;
    int most = -1;
    const engine::Size seen{window.width + drag, window.height};
    for (float y = seen.height / 2; y <= float(WorldMap::Height) - seen.height / 2; y += 21)
        for (float x = seen.width / 2; x <= float(WorldMap::Width) - seen.width / 2; x += 21) {
            int count = 0;
            for (const auto& [id, city] : worldMap()._cities)
                count += std::abs(float(city.x) - x) < seen.width / 2 && std::abs(float(city.y) - y) < seen.height / 2;
            if (count > most) {
                most = count;
                best = {x, y};
            }
        }
    return best;
}

/// From the country-war button to the map at rest; then a drag across the part of the map where the most cities
/// stand, with the fog over the lands not yet cleared and the bots marching; then trips between the city and the map.
/// The short run drags for a second, watches the map at rest for half of one, and makes two trips.
void worldMap(benchmark::State& state) {
    const int Trips = bench::sized(20, 2);
    const double DragSeconds = bench::sized(3.0, 1.0);
    Game game;
    game.play("include common/login-demo.journey");
    game.drawFor(1);
    for (auto _ : state) {
        // The frame that takes the tap counts: it leaves the city.
        const engine::Vec2 button = *drive::Target("_customMapButton").touchPoint();
        engine::input().touchDown(button);
        game.drawFor(engine::Director::TickSeconds);
        engine::input().touchUp(button);
        double toMap = 0;
        for (int frame = 0; !isUIOpen(UIType_WorldMap) && frame < 60 * engine::Director::TicksPerSecond; ++frame)
            toMap = std::max(toMap, game.drawFor(engine::Director::TickSeconds));
        state.counters["to the map ms"] = std::max(toMap, game.drawFor(bench::sized(2.0, 0.5)));
        state.counters["map MB"] = residentMegabytes();

        // Frames of a drag: the time before drawing, and with it.
        game.play("until @UIType_WorldMap");
        constexpr float Drag = 640;
        const engine::Vec2 middle = busiestPart(director().visibleSize(), Drag);
        GetUIInstance(UIType_WorldMap)->moveToPos(middle.x - Drag / 2, middle.y);
        game.drawFor(1);
        const engine::Vec2 before = GetUIInstance(UIType_WorldMap)->getInnerMapPos();
        // Open ground between the event list and the team cards.
        const engine::Vec2 start{760, 250};
        engine::input().touchDown(start);
        double ticking = 0, drawing = 0;
        const auto frames = std::lround(DragSeconds * engine::Director::TicksPerSecond);
        for (int frame = 1; frame <= frames; ++frame) {
            engine::input().touchMove(start - engine::Vec2{float(frame) * Drag / float(frames), 0});
            const auto begin = Clock::now();
            game.rig.tick();
            ticking = std::max(ticking, millisecondsSince(begin));
            director().capture();
            drawing = std::max(drawing, millisecondsSince(begin));
        }
        engine::input().touchUp(start - engine::Vec2{Drag, 0});
        state.counters["drag frame ms"] = ticking;
        state.counters["drag frame drawn ms"] = drawing;
        // How far the view went: a drag that a panel took would measure nothing.
        state.counters["dragged px"] = before.x - GetUIInstance(UIType_WorldMap)->getInnerMapPos().x;

        game.play("tap _backButton\n until @UIType_MaincityUI 60\n wait 2");
        const double warm = residentMegabytes();
        for (int trip = 0; trip < Trips; ++trip)
            game.play("tap _customMapButton\n until @UIType_WorldMap 60\n wait 2\n tap _backButton\n"
                      "until @UIType_MaincityUI 60\n wait 2");
        state.counters["trips growth MB"] = residentMegabytes() - warm;
    }
}
VELMORA_BENCHMARK(worldMap)->Iterations(1)->Unit(benchmark::kSecond);

/// The war on the map with 300 bots, from its opening view, where a crowd of lords stands at the lord's camp beside
/// the team cards: the frames while they come and go and the plates are placed, before drawing. The short run watches
/// them for 5 seconds, the long one for 20.
void worldMapAtWar(benchmark::State& state) {
    const double Seconds = bench::sized(20.0, 5.0);
    Game game;
    game.play("server-setting map bots = 300\n include common/login-demo.journey\n server war on 120\n"
              "server fog demo 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n include common/world-map.journey\n"
              "server event boss\n until _bossHpBar 120");
    for (auto _ : state) {
        double total = 0, slowest = 0;
        const auto frames = std::lround(Seconds * engine::Director::TicksPerSecond);
        for (int frame = 0; frame < frames; ++frame) {
            const auto begin = Clock::now();
            game.rig.tick();
            const double ticking = millisecondsSince(begin);
            total += ticking;
            slowest = std::max(slowest, ticking);
        }
        state.counters["war frame ms"] = total / double(frames);
        state.counters["slowest war frame ms"] = slowest;
    }
}
VELMORA_BENCHMARK(worldMapAtWar)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
