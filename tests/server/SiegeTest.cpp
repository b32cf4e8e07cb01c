#include "tools/siege/Siege.h"
#include "protocol/messages/Login.h"
#include "server/Server.h"
#include "server/core/World.h"

#include <gmock/gmock.h>
#include <poll.h>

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
        // The honest lords play past the tutorial, with a formation to choose.
        world.runCommand("newcomer guide 23");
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
    // With the real cost of a password hash, so that a password login's time means something.
    Server _server{
        {.clock = [this] { return time.load(); }, .log = [](engine::LogLevel, std::string_view) {}, .seed = 1}};
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

TEST_F(Besieged, AnHonestLordIsServedAmidSilentConnectionsGuessersAndSlowClients) {
    // Silent HTTP clients are the slow ones, which are timed out on the real clock.
    siege::Siege siege({.idlePorts = {login, game, map}, .loginPort = login, .httpPort = http});
    ASSERT_TRUE(becomes([&] { return siege.idleOpen() == 300; }));
    // How fast he is served is the benchmark's to tell; here he is served at all, and every request answered.
    EXPECT_GT(siege::playHonestly(http, login, "honest", 5).replies, 0);

    // A lord in the game is never dropped for silence; the connections that have not logged in are.
    const auto entry = siege::Line(login).ask<msg::Login>({"honest.s1", "honest"});
    siege::Line lord(entry.game.port);
    ASSERT_EQ(lord.ask<msg::ClientLogin>({entry.uid, entry.sessionKey}).result, Success);
    EXPECT_EQ(siege.idleClosed(), 0);
    step(6);
    EXPECT_TRUE(becomes([&] { return siege.idleClosed() >= 300; }));
    EXPECT_EQ(lord.ask<msg::HeartBeat>().result, Success);
    EXPECT_EQ(siege::fetch(http, "/version.txt", 10s).status, 200);

    // Passwords that are being hashed hold up nobody else: a dozen lords register at once while the lord plays.
    std::vector<siege::Line> newcomers;
    for (int newcomer = 0; newcomer < 12; ++newcomer) {
        const std::string name = fmt::format("new{}", newcomer);
        newcomers.emplace_back(login, fmt::format("127.0.1.{}", newcomer + 1))
            .send<msg::Register>({.account = name + ".s1", .password = name, .lordName = name});
    }
    // Once the server has read them, hashes are taken in turn, so the last newcomer is still waiting when the heartbeat
    // has come back. Were they hashed where requests are served, the heartbeat would wait for all twelve.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(lord.ask<msg::HeartBeat>().result, Success);
    EXPECT_THROW(newcomers.back().reply<msg::Register>(0ms), engine::Error);
    for (siege::Line& newcomer : newcomers)
        EXPECT_EQ(newcomer.reply<msg::Register>().result, Success);

    // The clock goes on meanwhile, for the guesses that are turned down, which are answered after a pause.
    EXPECT_TRUE(becomes([&] {
        time = time + 0.01;
        return siege.guessResults()[GX_EPARAM] > 100 && siege.slowStatuses()[408] > 0;
    }));
    // Every guess is told no more than that its password is wrong, and every slow client is timed out. A guess whose
    // connection came just before the clock's step may be closed unanswered, as a silent one.
    auto guesses = siege.guessResults();
    guesses.erase(-1);
    EXPECT_THAT(guesses, ElementsAre(Key(GX_EPARAM)));
    EXPECT_THAT(siege.slowStatuses(), ElementsAre(Key(408)));
}

TEST_F(Besieged, APeerWhoseReplyWaitsOnAHashIsNotReadMeanwhile) {
    // Others' passwords keep the hashing busy for a while, so that the peer has time to send.
    std::vector<siege::Line> newcomers;
    for (int newcomer = 0; newcomer < 12; ++newcomer) {
        const std::string name = fmt::format("new{}", newcomer);
        newcomers.emplace_back(login, fmt::format("127.0.1.{}", newcomer + 1))
            .send<msg::Register>({.account = name + ".s1", .password = name, .lordName = name});
    }
    const test::RawSocket peer = siege::connectTo(login);
    peer.send(protocol::PacketFrame{msg::Login::id, protocol::encode(msg::Login::Request{"demo.s1", "demo"})}.bytes());
    // Whatever it sends until its reply comes would otherwise pile up on the server, without end.
    const std::string flood(64 * 1024, '\0');
    size_t taken = 0;
    // The bound is only there so that a server that never answers fails rather than hangs: on a busy machine the
    // hashing ahead of the peer's can take seconds.
    for (const auto deadline = siege::Clock::now() + 30s; siege::Clock::now() < deadline;) {
        pollfd watched{peer.descriptor(), POLLIN | POLLOUT, 0};
        poll(&watched, 1, 100);
        if (watched.revents & (POLLIN | POLLERR | POLLHUP)) break;
        if (const ssize_t sent = send(peer.descriptor(), flood.data(), flood.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            sent > 0)
            taken += size_t(sent);
    }
    EXPECT_LT(taken, size_t(32) << 20);
    protocol::FrameAssembler input;
    input.append(peer.take());
    const auto reply = input.next();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(protocol::decode<msg::Login::Reply>(reply->body).result, Success);
}

TEST_F(Besieged, ALordsKeyUsedOverAndOverHoldsOneConnectionOfEachKind) {
    // Each game connection that a later login replaced heard of the kick, and then the server closed it; so did the map
    // connection of the first team that went with it.
    const auto flood = siege::logInOverAndOver(login, {"demo.s1", "demo"}, 100, "127.0.0.2");
    EXPECT_EQ(flood.kickedAndClosed, 99);
    EXPECT_EQ(flood.mapsClosed, 99);

    // And so did each map connection of a team that a later one of the same team replaced, and none of another team.
    const auto entry = siege::Line(login, "127.0.0.2").ask<msg::Login>({"demo.s1", "demo"});
    siege::Line lord(game, "127.0.0.2");
    ASSERT_EQ(lord.ask<msg::ClientLogin>({entry.uid, entry.sessionKey}).result, Success);
    siege::Line other(map, "127.0.0.2");
    ASSERT_EQ(other.ask<msg::MapLogin>({ArmyId::of(entry.uid, 2), entry.sessionKey}).result, Success);
    std::optional<siege::Line> older;
    for (int time = 0; time < 50; ++time) {
        siege::Line team(map, "127.0.0.2");
        ASSERT_EQ(team.ask<msg::MapLogin>({ArmyId::of(entry.uid, 1), entry.sessionKey}).result, Success);
        if (older) {
            ASSERT_TRUE(older->untilClosed(10s)) << time;
        }
        older.emplace(std::move(team));
    }
    EXPECT_FALSE(other.untilClosed(0ms));
    EXPECT_EQ(lord.ask<msg::HeartBeat>().result, Success);
    EXPECT_GT(siege::passwordLoginSeconds(login, {"demo.s1", "demo"}), 0);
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
