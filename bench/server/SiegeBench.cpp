#include "bench/Bench.h"
#include "server/Server.h"
#include "server/core/World.h"
#include "tests/support/TempFolder.h"
#include "tools/siege/Siege.h"

// The development server as its program runs it, with its real password hashing, under a siege from the same
// machine: silent connections over all its ports, password guessers and HTTP clients that send a byte a second. An
// honest lord registers, logs in and plays meanwhile, and these are the slowest of his replies.

namespace {

using namespace velmora;
using namespace std::chrono_literals;

void besieged(benchmark::State& state, bool siegeOn) {
    const test::TempFolder home;
    server::Server server({.home = home.path(), .log = [](engine::LogLevel, std::string_view) {}});
    server::World& world = server.world();
    // The honest lords play past the tutorial, with a formation to choose.
    world.runCommand("newcomer guide 23");
    const uint16_t http = server.httpPort(), login = world.ports.at(server::Role::Login);
    const uint16_t game = world.ports.at(server::Role::Game), map = world.ports.at(server::Role::Map);
    std::atomic<bool> stopping = false;
    std::thread serving([&] {
        while (!stopping)
            server.poll(50ms);
    });

    // The short run has fewer honest lords, each playing fewer rounds, under a smaller crowd.
    const int honestLords = bench::sized(12, 2), roundsEach = bench::sized(10, 2);
    const siege::Siege::Crowd crowd{.idlePorts = {http, login, game, map},
                                    .idle = bench::sized(300, 30),
                                    .loginPort = login,
                                    .guessers = bench::sized(32, 4),
                                    .httpPort = http,
                                    .slowClients = bench::sized(40, 4)};
    for (auto _ : state) {
        std::optional<siege::Siege> siege;
        if (siegeOn) {
            siege.emplace(crowd);
            while (siege->idleOpen() < crowd.idle)
                std::this_thread::sleep_for(10ms);
            std::this_thread::sleep_for(bench::sized<std::chrono::milliseconds>(3s, 300ms));
        }
        const auto start = siege::Clock::now();
        siege::Timings timings;
        for (int lord = 0; lord < honestLords; ++lord)
            timings.add(siege::playHonestly(http, login, fmt::format("h{}{}", siegeOn ? "s" : "q", lord), roundsEach));
        const double seconds = std::chrono::duration<double>(siege::Clock::now() - start).count();

        state.counters["reply_max_ms"] = timings.slowestReply * 1000;
        state.counters["registration_max_ms"] = timings.slowestRegistration * 1000;
        state.counters["password_login_max_ms"] = timings.slowestPasswordLogin * 1000;
        state.counters["version_txt_max_ms"] = timings.slowestFile * 1000;
        state.counters["honest_replies"] = timings.replies;
        if (siege) {
            state.counters["guesses_per_s"] = siege->guesses() / seconds;
            state.counters["silent_closed"] = siege->idleClosed();
            state.counters["slow_timed_out"] = siege->slowStatuses()[408];
        }
    }
    stopping = true;
    serving.join();
}

VELMORA_BENCHMARK_CAPTURE(besieged, quiet, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
VELMORA_BENCHMARK_CAPTURE(besieged, siege, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
