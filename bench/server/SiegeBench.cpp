#include "bench/Bench.h"
#include "server/Server.h"
#include "server/core/World.h"
#include "tests/support/TempFolder.h"
#include "tools/siege/Siege.h"

// The development server as its program runs it, with its real password hashing, under a siege from the same
// machine: silent connections over all its ports, password guessers and HTTP clients that send a byte a second. An
// honest lord registers, logs in and plays meanwhile, and these are the slowest of his replies. Beside it, an honest
// password login after a client has logged in with one key thousands of times, and under a flood of registrations from
// another address.

namespace {

using namespace velmora;
using namespace std::chrono_literals;

/// The server on a thread of its own, polled as its program polls it.
struct Serving {
    Serving() {
        // The honest lords play past the tutorial, with a formation to choose.
        world.runCommand("newcomer guide 23");
        thread = std::thread([this] {
            while (!stopping)
                server.poll(50ms);
        });
    }
    ~Serving() {
        stopping = true;
        thread.join();
    }

    uint16_t port(server::Role role) const { return world.ports.at(role); }

    const test::TempFolder home;
    server::Server server{{.home = home.path(), .log = [](engine::LogLevel, std::string_view) {}}};
    server::World& world = server.world();
    std::atomic<bool> stopping = false;
    std::thread thread;
};

double inMilliseconds(double seconds) {
    return seconds * 1000;
}

void besieged(benchmark::State& state, bool siegeOn) {
    Serving serving;
    const uint16_t http = serving.server.httpPort(), login = serving.port(server::Role::Login);
    const uint16_t game = serving.port(server::Role::Game), map = serving.port(server::Role::Map);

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
}

/// The slowest of a few password logins of an honest lord, from the server's own address, in seconds.
double slowestHonestLogin(uint16_t login, int logins) {
    double slowest = 0;
    for (int time = 0; time < logins; ++time)
        slowest = std::max(slowest, siege::passwordLoginSeconds(login, {"demo.s1", "demo"}));
    return slowest;
}

/// A client on another address logs a lord in with the password once and then with his key over and over, each time
/// on a new game connection and a map connection, holding on to the ones before.
void loggedInWithOneKey(benchmark::State& state) {
    Serving serving;
    const uint16_t login = serving.port(server::Role::Login);
    const std::string account = "flood";
    siege::Line(login).ask<msg::Register>({.account = account + ".s1", .password = account, .lordName = account});
    const int times = bench::sized(8000, 400);
    for (auto _ : state) {
        state.counters["password_login_before_ms"] = inMilliseconds(slowestHonestLogin(login, 5));
        const auto start = siege::Clock::now();
        const auto flood = siege::logInOverAndOver(login, {account + ".s1", account}, times, "127.0.0.2");
        state.counters["flood_s"] = std::chrono::duration<double>(siege::Clock::now() - start).count();
        state.counters["password_login_after_ms"] = inMilliseconds(slowestHonestLogin(login, 5));
        state.counters["key_logins"] = flood.logins;
        state.counters["kicked_and_closed"] = flood.kickedAndClosed;
        state.counters["maps_closed"] = flood.mapsClosed;
    }
}

/// Threads that register one lord after another from another address, and an honest password login meanwhile.
void registrationFlood(benchmark::State& state, int registrars) {
    Serving serving;
    const uint16_t login = serving.port(server::Role::Login);
    const auto lasting = bench::sized<std::chrono::milliseconds>(15s, 2s);
    for (auto _ : state) {
        std::optional<siege::Siege> siege;
        if (registrars > 0)
            siege.emplace(siege::Siege::Crowd{
                .idle = 0, .loginPort = login, .guessers = 0, .slowClients = 0, .registrars = registrars});
        // Beside each password login, one of an account that does not exist, which is answered without a hash.
        std::vector<double> logins, unhashed;
        for (const auto end = siege::Clock::now() + lasting; siege::Clock::now() < end;) {
            logins.push_back(siege::passwordLoginSeconds(login, {"demo.s1", "demo"}));
            const auto asked = siege::Clock::now();
            siege::Line(login).ask<msg::Login>({"nobody.s1", "nobody"});
            unhashed.push_back(std::chrono::duration<double>(siege::Clock::now() - asked).count());
        }
        std::ranges::sort(logins);
        std::ranges::sort(unhashed);
        state.counters["password_login_median_ms"] = inMilliseconds(logins[logins.size() / 2]);
        state.counters["password_login_max_ms"] = inMilliseconds(logins.back());
        state.counters["unknown_account_max_ms"] = inMilliseconds(unhashed.back());
        state.counters["honest_logins"] = double(logins.size());
        if (siege) {
            const auto results = siege->registrationResults();
            const auto count = [&](int32_t result) {
                const auto found = results.find(result);
                return found == results.end() ? 0 : found->second;
            };
            state.counters["registered"] = count(PacketState::Success);
            state.counters["turned_down_busy"] = count(PacketState::GX_EBUSY);
        }
    }
}

VELMORA_BENCHMARK_CAPTURE(besieged, quiet, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
VELMORA_BENCHMARK_CAPTURE(besieged, siege, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
VELMORA_BENCHMARK(loggedInWithOneKey)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
VELMORA_BENCHMARK_CAPTURE(registrationFlood, quiet, 0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
VELMORA_BENCHMARK_CAPTURE(registrationFlood, registrars16, 16)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
VELMORA_BENCHMARK_CAPTURE(registrationFlood, registrars64, 64)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
