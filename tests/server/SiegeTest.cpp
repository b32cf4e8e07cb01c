#include "tools/siege/Siege.h"
#include "protocol/messages/Login.h"
#include "server/Server.h"
#include "server/core/World.h"

#include <gmock/gmock.h>

namespace velmora::server {
namespace {

using namespace PacketState;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Key;
using testing::Pair;

/// The server on a thread of its own with real sockets, as its program runs it, on a clock that the test steps.
class Besieged : public testing::Test {
protected:
    Besieged() {
        World& world = _server.world();
        http = _server.httpPort();
        login = world.ports.at(Role::Login);
        game = world.ports.at(Role::Game);
        map = world.ports.at(Role::Map);
        _thread = std::thread([this] {
            while (!_stopping)
                _server.poll(5ms);
        });
    }
    ~Besieged() override {
        _stopping = true;
        _thread.join();
    }

    /// Lets a few polls see what came before, and then the clock.
    void step(double seconds) {
        std::this_thread::sleep_for(200ms);
        time = time + seconds;
        std::this_thread::sleep_for(200ms);
    }

    template <class Condition>
    static bool becomes(Condition condition) {
        for (const auto deadline = siege::Clock::now() + 20s; siege::Clock::now() < deadline;
             std::this_thread::sleep_for(10ms))
            if (condition()) return true;
        return false;
    }

    std::atomic<double> time = 1'767'268'800;
    uint16_t http = 0, login = 0, game = 0, map = 0;

private:
    Server _server{{.clock = [this] { return time.load(); },
                    .cheapHashing = true,
                    .log = [](engine::LogLevel, std::string_view) {},
                    .seed = 1}};
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

TEST_F(Besieged, AnHonestLordIsServedAmidSilentConnectionsGuessersAndSlowClients) {
    // Silent HTTP clients are the slow ones, which are timed out on the real clock.
    siege::Siege siege({.idlePorts = {login, game, map},
                        .idle = 300,
                        .loginPort = login,
                        .guessers = 8,
                        .httpPort = http,
                        .slowClients = 10,
                        .byteEvery = 200ms});
    ASSERT_TRUE(becomes([&] { return siege.idleOpen() == 300; }));
    EXPECT_GT(siege::playHonestly(http, login, "honest", 3).replies, 0);

    // A lord in the game is never dropped for silence; the connections that have not logged in are.
    const auto entry = siege::Line(login).ask<msg::Login>({"honest.s1", "honest"});
    siege::Line lord(entry.game.port);
    ASSERT_EQ(lord.ask<msg::ClientLogin>({entry.uid, entry.sessionKey}).result, Success);
    EXPECT_EQ(siege.idleClosed(), 0);
    step(6);
    EXPECT_TRUE(becomes([&] { return siege.idleClosed() >= 300; }));
    EXPECT_EQ(lord.ask<msg::HeartBeat>().result, Success);
    EXPECT_EQ(siege::fetch(http, "/version.txt", 10s).status, 200);

    EXPECT_TRUE(becomes([&] { return siege.guesses() > 100 && siege.slowStatuses()[408] > 0; }));
    // Every guess is told no more than that its password is wrong, and every slow client is timed out.
    EXPECT_THAT(siege.guessResults(), ElementsAre(Key(GX_EPARAM)));
    EXPECT_THAT(siege.slowStatuses(), ElementsAre(Key(408)));
}

TEST_F(Besieged, AKeyEndsAMinuteAfterTheLordsLastConnectionClosed) {
    const auto entry = siege::Line(login).ask<msg::Login>({"demo.s1", "demo"});
    const auto enters = [&] {
        return siege::Line(game).ask<msg::ClientLogin>({entry.uid, entry.sessionKey}).result == Success;
    };
    EXPECT_TRUE(enters());
    step(59);
    EXPECT_TRUE(enters());
    step(61);
    EXPECT_FALSE(enters());
}

} // namespace
} // namespace velmora::server
