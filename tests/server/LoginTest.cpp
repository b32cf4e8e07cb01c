#include "engine/base/FileIo.h"
#include "server/Server.h"
#include "tests/support/Listener.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ServerLogin : public test::ServerRun {
protected:
    msg::Login::Reply login(const msg::Login::Request& request) {
        return connect(Role::Login).ask<msg::Login>(request);
    }
    int32_t enrol(std::string account, std::string password, std::string lordName, uint8_t country = 0) {
        return connect(Role::Login).ask<msg::Register>({account, password, 0, lordName, country}).result;
    }

    /// A connection to the game, or to the map for a team, that the lord's key has logged in.
    test::Visitor enter(const msg::Login::Reply& key, Role role, int team = 0) {
        auto peer = connect(role);
        const int32_t result = role == Role::Game
                                   ? peer.ask<msg::ClientLogin>({key.uid, key.sessionKey}).result
                                   : peer.ask<msg::MapLogin>({ArmyId::of(key.uid, team), key.sessionKey}).result;
        if (result != Success) throw engine::Error("the key does not log in: {}", surroundings.log.back());
        return peer;
    }

    struct Try {
        int32_t result;
        bool hashed;
    };
    /// Sends logins or registrations all at once, each on its own connection from `address`, and lets the hashing work
    /// only when all have arrived. The refusals that are held go as if their time had come, the clock unmoved.
    template <msg::RequestMessage M = msg::Login>
    std::vector<Try> tryAtOnce(const std::vector<typename M::Request>& requests,
                               const std::string& address = "127.0.0.1") {
        std::vector<Peer*> peers;
        for (const auto& request : requests) {
            peers.push_back(&world().peers.add(Role::Login, address));
            world().router.receive(*peers.back(), protocol::PacketFrame{M::id, protocol::encode(request)}.bytes());
        }
        std::vector<bool> unanswered;
        for (Peer* peer : peers)
            unanswered.push_back(peer->output.empty());
        world().hashing.finish();
        std::vector<Try> tries;
        for (size_t index = 0; index < peers.size(); ++index)
            tries.push_back({0, unanswered[index] && !peers[index]->output.empty()});
        world().router.sendDue(std::numeric_limits<double>::infinity());
        for (size_t index = 0; index < peers.size(); ++index) {
            protocol::FrameAssembler input;
            input.append(peers[index]->output);
            tries[index].result = protocol::decode<typename M::Reply>(input.next().value().body).result;
        }
        return tries;
    }
    Try tryPassword(const std::string& password, const std::string& account = "demo.s1",
                    const std::string& address = "127.0.0.1") {
        return tryAtOnce({{account, password}}, address).front();
    }
};

MATCHER_P2(Tried, result, hashed, "") {
    return arg.result == result && arg.hashed == hashed;
}

TEST_F(ServerLogin, TellsAnUnknownAccountFromAWrongPassword) {
    EXPECT_EQ(login({"nobody.s1", "demo"}).result, GX_ENOTEXIST);
    EXPECT_EQ(login({"demo.s2", "demo"}).result, GX_ENOTEXIST);
    EXPECT_EQ(login({"demo.s1' OR '1'='1", "demo"}).result, GX_ENOTEXIST);
    EXPECT_EQ(login({"demo.s1", "Demo"}).result, GX_EPARAM);
    EXPECT_EQ(login({"demo.s1", ""}).result, GX_EPARAM);
    EXPECT_EQ(login({"demo.s1", "", "some token"}).result, GX_EPARAM);
    EXPECT_EQ(login({"demo.s1", "demo"}).result, Success);
}

TEST_F(ServerLogin, EachWrongPasswordMakesItsAccountWaitLongerAndATryInTheDelayCostsNoHash) {
    registerLord("other");
    // Two slips cost nothing.
    EXPECT_THAT(tryPassword("wrong"), Tried(GX_EPARAM, true));
    EXPECT_THAT(tryPassword("wrong"), Tried(GX_EPARAM, true));
    const double delays[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (const double delay : delays) {
        SCOPED_TRACE(delay);
        EXPECT_THAT(tryPassword("wrong"), Tried(GX_EPARAM, true));
        surroundings.time += delay - 0.1;
        EXPECT_THAT(tryPassword("demo"), Tried(GX_EPARAM, false));
        // A neighbour on the same machine is not held up.
        EXPECT_THAT(tryPassword("other", "other.s1"), Tried(Success, true));
        surroundings.time += 0.1;
    }
    EXPECT_THAT(tryPassword("demo"), Tried(Success, true));
    // A success starts the count again, and so does a long quiet.
    for (int slip = 0; slip < 3; ++slip)
        EXPECT_THAT(tryPassword("wrong"), Tried(GX_EPARAM, true));
    EXPECT_THAT(tryPassword("demo"), Tried(GX_EPARAM, false));
    surroundings.time += 15 * 60 + 1;
    EXPECT_THAT(tryPassword("wrong"), Tried(GX_EPARAM, true));
    EXPECT_THAT(tryPassword("demo"), Tried(Success, true));

    // Of tries that come together, only the first is judged; an unknown account costs no hash either.
    EXPECT_THAT(
        tryAtOnce({{"demo.s1", "wrong"}, {"demo.s1", "demo"}, {"other.s1", "other"}, {"nobody.s1", "x"}}),
        ElementsAre(Tried(GX_EPARAM, true), Tried(GX_EPARAM, false), Tried(Success, true), Tried(GX_ENOTEXIST, false)));
}

TEST_F(ServerLogin, AGuesserWaitsOnHisOwnAddressAndKeepsNoOwnerOut) {
    constexpr auto Guesser = "127.0.0.2", Owner = "127.0.0.1";
    // A wrong guess a second for a minute and a half: the owner, asking every second too, gets in each time.
    int judged = 0;
    for (int second = 0; second < 90; ++second) {
        SCOPED_TRACE(second);
        judged += tryPassword("wrong", "demo.s1", Guesser).hashed;
        EXPECT_THAT(tryPassword("demo", "demo.s1", Owner), Tried(Success, true));
        surroundings.time += 1;
    }
    EXPECT_EQ(judged, 9) << "2 slips, then after 1, 2, 4, 8, 16 and 32 s, and the next after 60 s";
    // The guesser still waits, even with the right password; once the wait is over he is judged like anyone.
    EXPECT_THAT(tryPassword("demo", "demo.s1", Guesser), Tried(GX_EPARAM, false));
    surroundings.time += 60;
    EXPECT_THAT(tryPassword("demo", "demo.s1", Guesser), Tried(Success, true));

    // One address that guesses over many accounts waits too, from its twenty-first wrong password, and the owners
    // elsewhere do not.
    constexpr auto Sweeper = "127.0.0.3";
    for (int lord = 0; lord < 12; ++lord)
        ASSERT_EQ(enrol(fmt::format("l{}.s1", lord), "secret", fmt::format("l{}", lord)), Success);
    for (int guess = 0; guess < 21; ++guess)
        EXPECT_THAT(tryPassword("wrong", fmt::format("l{}.s1", guess / 2), Sweeper), Tried(GX_EPARAM, true)) << guess;
    EXPECT_THAT(tryPassword("secret", "l11.s1", Sweeper), Tried(GX_EPARAM, false)) << "an account he never tried";
    EXPECT_THAT(tryPassword("secret", "l11.s1", Owner), Tried(Success, true));
    surroundings.time += 1;
    EXPECT_THAT(tryPassword("wrong", "l11.s1", Sweeper), Tried(GX_EPARAM, true));
    EXPECT_THAT(tryPassword("secret", "l11.s1", Sweeper), Tried(GX_EPARAM, false)) << "now two seconds";

    // Of the tries that one address sends at once, only four are judged; another address is not held up by them.
    surroundings.time += 15 * 60 + 1;
    std::vector<msg::Login::Request> burst;
    for (int lord = 0; lord < 6; ++lord)
        burst.push_back({fmt::format("l{}.s1", lord), "secret"});
    EXPECT_THAT(tryAtOnce(burst, Sweeper),
                ElementsAre(Tried(Success, true), Tried(Success, true), Tried(Success, true), Tried(Success, true),
                            Tried(GX_EPARAM, false), Tried(GX_EPARAM, false)));
    EXPECT_THAT(tryAtOnce(burst, Owner).front(), Tried(Success, true));
}

TEST_F(ServerLogin, TellsAddressesApartByTheClientsSocket) {
    Server server{surroundings.options()};
    const auto ask = [&](const char* from, const std::string& password) {
        const auto peer = test::connectTo(server.loginPort(), from);
        peer.send(
            protocol::PacketFrame{msg::Login::id, protocol::encode(msg::Login::Request{"demo.s1", password})}.bytes());
        protocol::FrameAssembler input;
        for (int round = 0; round < 2000; ++round) {
            // The clock moves with the polls, for the refusals that are held.
            surroundings.time += 0.005;
            server.poll(std::chrono::milliseconds(5));
            input.append(peer.take());
            if (const auto frame = input.next()) return protocol::decode<msg::Login::Reply>(frame->body).result;
        }
        throw engine::Error("no reply from the login server");
    };
    for (int slip = 0; slip < 3; ++slip)
        ASSERT_EQ(ask("127.0.0.2", "wrong"), GX_EPARAM);
    EXPECT_EQ(ask("127.0.0.2", "demo"), GX_EPARAM) << "waits a second";
    EXPECT_EQ(ask("127.0.0.1", "demo"), Success);
    EXPECT_EQ(ask(nullptr, "demo"), Success);
}

TEST_F(ServerLogin, AKeyEndsAMinuteAfterTheLordsLastConnectionClosed) {
    const auto passes = [&](const msg::Login::Reply& login) {
        world().update();
        auto lord = connect(Role::Map);
        const bool passed = lord.ask<msg::MapLogin>({ArmyId::of(login.uid, 1), login.sessionKey}).result == Success;
        lord.close();
        return passed;
    };
    const auto unused = login({"demo.s1", "demo"});
    surroundings.time += 59;
    EXPECT_TRUE(passes(unused));
    surroundings.time += 60;
    EXPECT_FALSE(passes(unused));

    const auto used = login({"demo.s1", "demo"});
    auto game = connect(Role::Game);
    ASSERT_EQ(game.ask<msg::ClientLogin>({used.uid, used.sessionKey}).result, Success);
    surroundings.time += 3600;
    EXPECT_TRUE(passes(used));
    game.close();
    surroundings.time += 30;
    EXPECT_TRUE(passes(used));
    surroundings.time += 59;
    EXPECT_TRUE(passes(used));
    surroundings.time += 60;
    EXPECT_FALSE(passes(used));
}

TEST_F(ServerLogin, ChecksARegistration) {
    EXPECT_EQ(enrol("a.s1", "p", "一二三四五六七八"), Success);
    EXPECT_EQ(enrol("a.s1", "p", "other"), AccountTaken);
    EXPECT_EQ(enrol("b.s1", "p", "一二三四五六七八"), LordNameTaken);
    for (const char* lordName : {"", "123456789", "一二三四五六七𠀀", "a\nb", "\xff"})
        EXPECT_EQ(enrol("b.s1", "p", lordName), GX_EPARAM) << lordName;
    for (const char* account : {"b", ".s1", "b.s", "b.sx"})
        EXPECT_EQ(enrol(account, "p", "lord"), GX_EPARAM) << account;
    EXPECT_EQ(enrol("b.s1", "", "lord"), GX_EPARAM);
    EXPECT_EQ(enrol("b.s1", "p", "lord", 4), GX_EPARAM);
}

// A lord's name takes what a chat line takes, and the registration screen stays open for another one.
TEST_F(ServerLogin, RefusesALordNameThatChatWouldRefuse) {
    for (const char* lordName : {"ab\u202ecd", "   ", "\u3000", " \u3000 ", "a\x7f", "a\u0085", "a\u009b", "a\u200bb",
                                 "a\ue000", "a\u2028b", "a\U000F0000", "a\u0378"}) {
        SCOPED_TRACE(lordName);
        EXPECT_EQ(enrol("b.s1", "p", lordName), LordNameTaken);
        EXPECT_FALSE(world().accounts.named("b.s1"));
    }
    EXPECT_EQ(enrol("b.s1", "p", "诚 实"), Success) << "a blank between letters";
}

TEST_F(ServerLogin, RefusesANameThatReadsAsOneTaken) {
    ASSERT_EQ(enrol("a.s1", "p", "诚实"), Success);
    for (const char* lordName : {"诚\u200b实", "诚实 ", " 诚实", "诚\u00a0实", "诚\u3000实", "诚 实"})
        EXPECT_EQ(enrol("b.s1", "p", lordName), LordNameTaken) << lordName;
    EXPECT_EQ(enrol("b.s1", "p", "诚实人"), Success);
}

TEST_F(ServerLogin, KeepsTheNamesStoredBeforeLookalikesWereComparedAndComparesNewOnesWithThem) {
    const test::TempFolder home;
    {
        // The accounts as a server kept them before, two names that read alike among them.
        Database former(home.path() / "velmora.db");
        former.run("CREATE TABLE accounts (uid INTEGER PRIMARY KEY, name BLOB UNIQUE, lord BLOB UNIQUE, "
                   "country INTEGER, created INTEGER, hash BLOB)");
        former.run("INSERT INTO accounts VALUES (20001, 'x.s1', '诚实', 0, 0, ''), (20002, 'y.s1', ?, 1, 0, '')",
                   {std::string("诚\u200b实 ")});
    }
    for (int start = 0; start < 2; ++start) {
        restartIn(home.path());
        EXPECT_EQ(world().accounts.at(20001).lordName, "诚实");
        EXPECT_EQ(world().accounts.at(20002).lordName, "诚\u200b实 ");
        EXPECT_EQ(world().accounts.at(20002).country, 1);
        EXPECT_EQ(enrol("b.s1", "p", "诚\u00a0实"), LordNameTaken);
    }
    EXPECT_EQ(enrol("b.s1", "p", "实诚"), Success);
    EXPECT_EQ(enrol("c.s1", "p", " 实诚"), LordNameTaken) << "a name registered after the change";
}

TEST_F(ServerLogin, PicksACountryOnlyWhenAskedTo) {
    std::vector<bool> byChance;
    world().hooks.lordCreated.add([&](Call&, const Origin& origin) { byChance.push_back(origin.countryByChance); });
    EXPECT_EQ(world().accounts.at(registerLord("wu", 2).uid()).country, 2);

    std::set<int> picked;
    for (int lord = 0; lord < 20; ++lord)
        picked.insert(world().accounts.at(registerLord(std::to_string(lord), msg::Register::AnyCountry).uid()).country);
    EXPECT_THAT(picked, testing::ElementsAre(0, 1, 2));
    EXPECT_FALSE(byChance.front());
    EXPECT_TRUE(byChance.back());
}

TEST_F(ServerLogin, AdmitsAnSdkAccountOnlyWithItsToken) {
    const std::string account = "{800007}desktop.s1";
    EXPECT_EQ(login({account, "1", "forged"}).result, GX_EPARAM);
    EXPECT_EQ(enrol(account, "1", "lord"), AccountReserved);

    EXPECT_EQ(login({account, "1", "token-desktop"}).result, GX_ENOTEXIST);
    EXPECT_EQ(enrol(account, "1", "lord"), Success);
    EXPECT_EQ(login({account, "1", ""}).result, GX_EPARAM);
    EXPECT_EQ(login({account, "1", "forged"}).result, GX_EPARAM);
    EXPECT_EQ(login({account, "1", "token-desktop"}).result, Success);
}

TEST_F(ServerLogin, OnlyTheLordsLatestKeyOpensTheGameAndTheMap) {
    const int32_t other = registerLord("other").uid();
    const auto stale = login({"demo.s1", "demo"});
    const auto [result, uid, key, game] = login({"demo.s1", "demo"});

    const std::pair<int32_t, double> wrong[] = {{uid, stale.sessionKey}, {uid, 0}, {uid, NAN}, {other, key}, {0, 0}};
    for (const auto& [claimed, shown] : wrong) {
        EXPECT_EQ(connect(Role::Game).ask<msg::ClientLogin>({claimed, shown}).result, GX_EPARAM);
        EXPECT_EQ(connect(Role::Map).ask<msg::MapLogin>({ArmyId::of(claimed, 1), shown}).result, GX_EPARAM);
    }
    EXPECT_EQ(connect(Role::Map).ask<msg::MapLogin>({ArmyId::of(uid, 3), key}).result, GX_EPARAM);
    EXPECT_EQ(connect(Role::Map).ask<msg::ClientLogin>({uid, key}).result, GX_EFAIL);

    EXPECT_EQ(connect(Role::Game).ask<msg::ClientLogin>({uid, key}).result, Success);
    EXPECT_EQ(connect(Role::Map).ask<msg::MapLogin>({ArmyId::of(uid, 2), key}).result, Success);
}

TEST_F(ServerLogin, AnswersOnlyTheTeamSelectBeforeALogin) {
    auto stranger = connect(Role::Game);
    EXPECT_EQ(stranger.ask<msg::MapTeam>({2}).result, Success);
    EXPECT_EQ(stranger.ask<msg::HeartBeat>().result, GX_EFAIL);
}

TEST_F(ServerLogin, ASecondLoginKicksTheFirstAndNobodyElse) {
    auto bystander = registerLord("other");
    auto first = logIn();
    auto second = logIn();

    EXPECT_EQ(first.pushes<msg::KickNotify>().size(), 1u);
    EXPECT_TRUE(first.closed());
    for (auto* lord : {&second, &bystander}) {
        EXPECT_FALSE(lord->closed());
        EXPECT_TRUE(lord->pushes<msg::KickNotify>().empty());
        EXPECT_EQ(lord->ask<msg::HeartBeat>().result, Success);
    }
}

TEST_F(ServerLogin, ALoginWithTheLordsKeyEndsTheConnectionsThatItReplaces) {
    const auto key = login({"demo.s1", "demo"});
    const auto enterGame = [&] { return enter(key, Role::Game); };
    const auto enterMap = [&](int team) { return enter(key, Role::Map, team); };

    // Each game connection is told of the kick, and closes once that has gone.
    std::vector<test::Visitor> games;
    for (int time = 0; time < 3; ++time)
        games.push_back(enterGame());
    for (auto& older : {&games[0], &games[1]}) {
        EXPECT_EQ(older->pushes<msg::KickNotify>().size(), 1u);
        EXPECT_TRUE(older->closed());
    }
    EXPECT_FALSE(games[2].closed());

    // A team has one map connection; the others keep theirs.
    auto first = enterMap(0), replaced = enterMap(1), other = enterMap(2), team = enterMap(1);
    EXPECT_TRUE(replaced.closed());
    for (auto* open : {&first, &other, &team})
        EXPECT_FALSE(open->closed());

    // The next game login ends every connection of the one before.
    auto last = enterGame();
    for (auto* ended : {&games[2], &first, &other, &team})
        EXPECT_TRUE(ended->closed());
    EXPECT_EQ(last.ask<msg::HeartBeat>().result, Success);
    EXPECT_FALSE(enterMap(0).closed());
}

TEST_F(ServerLogin, TheConsolesKickEndsTheKeyAsALoginElsewhereDoes) {
    const auto key = login({"demo.s1", "demo"});
    auto game = enter(key, Role::Game), map = enter(key, Role::Map);

    world().runCommand("kick demo");
    EXPECT_EQ(game.pushes<msg::KickNotify>().size(), 1u);
    EXPECT_TRUE(game.closed());
    EXPECT_TRUE(map.closed());
    surroundings.time += 30;
    world().update();
    EXPECT_EQ(connect(Role::Game).ask<msg::ClientLogin>({key.uid, key.sessionKey}).result, GX_EPARAM);
    EXPECT_EQ(connect(Role::Map).ask<msg::MapLogin>({ArmyId::of(key.uid, 1), key.sessionKey}).result, GX_EPARAM);

    const auto again = login({"demo.s1", "demo"});
    EXPECT_EQ(connect(Role::Game).ask<msg::ClientLogin>({again.uid, again.sessionKey}).result, Success);
}

TEST_F(ServerLogin, LetsALordGoOnlyWhenHisClientIsSilentWhereItWouldSpeak) {
    // The client beats every 10 s on the game connection while its first team's map connection is open, and not at
    // all in the city; it keeps its session through three minutes in the background, and the minutes of a payment.
    struct Case {
        const char* what;
        std::vector<int> teams; ///< on the map
        int beatEvery;          ///< seconds, 0 for silence
        int seconds;
        bool letGo;
    };
    const Case cases[] = {
        {"in the city", {}, 0, 20 * 60, false},
        {"on the map", {0, 1, 2}, 10, 20 * 60, false},
        {"on the map with the second team alone", {1}, 0, 20 * 60, false},
        {"in the background", {0, 1, 2}, 0, 10 + 180, false},
        {"paying", {0}, 0, 10 * 60, false},
        {"gone", {0, 1, 2}, 0, 15 * 60, true},
    };
    for (const Case& lord : cases) {
        SCOPED_TRACE(lord.what);
        const auto key = login({"demo.s1", "demo"});
        auto game = enter(key, Role::Game);
        std::vector<test::Visitor> maps;
        for (const int team : lord.teams)
            maps.push_back(enter(key, Role::Map, team));
        for (int second = 1; second <= lord.seconds; ++second) {
            surroundings.time += 1;
            world().update();
            if (lord.beatEvery != 0 && second % lord.beatEvery == 0) {
                ASSERT_EQ(game.ask<msg::HeartBeat>().result, Success);
            }
        }
        EXPECT_EQ(game.closed(), lord.letGo);
        for (auto& map : maps)
            EXPECT_EQ(map.closed(), lord.letGo);
    }

    // Nor does the console's clock, which moves the server's days: only the seconds that the server has run count.
    const auto key = login({"demo.s1", "demo"});
    auto game = enter(key, Role::Game), map = enter(key, Role::Map);
    world().runCommand("clock 2h");
    world().update();
    EXPECT_FALSE(game.closed());
    EXPECT_FALSE(map.closed());

    // A map connection stands on its lord's game connection: without one it goes as a silent connection does.
    game.close();
    auto alone = enter(key, Role::Map, 1);
    for (int second = 1; second <= 5; ++second) {
        EXPECT_FALSE(alone.closed()) << second;
        surroundings.time += 1;
        world().update();
    }
    EXPECT_TRUE(alone.closed());
    EXPECT_TRUE(map.closed());
}

TEST_F(ServerLogin, AnAddressHasTwoRegistrationsHashedAtOnceAndWaitsFromItsTwentyFirst) {
    constexpr auto Flooder = "127.0.0.2", Owner = "127.0.0.1";
    int made = 0;
    const auto newcomers = [&](int count) {
        std::vector<msg::Register::Request> requests;
        for (int newcomer = 0; newcomer < count; ++newcomer) {
            const std::string name = fmt::format("n{}", made++);
            requests.push_back({.account = name + ".s1", .password = name, .lordName = name});
        }
        return requests;
    };
    const auto busy = Tried(GX_EBUSY, false), registered = Tried(Success, true);

    // Of four at once, two are hashed, and the others are turned down without a hash; another address is served.
    EXPECT_THAT(tryAtOnce<msg::Register>(newcomers(4), Flooder), ElementsAre(registered, registered, busy, busy));
    EXPECT_THAT(tryAtOnce<msg::Register>(newcomers(2), Owner), ElementsAre(registered, registered));
    // Up to the twenty-first they go at once; after it each waits a second, doubling with each further one.
    for (int newcomer = 2; newcomer < 21; ++newcomer)
        EXPECT_THAT(tryAtOnce<msg::Register>(newcomers(1), Flooder), ElementsAre(registered)) << newcomer;
    for (const double delay : {1, 2, 4, 8}) {
        SCOPED_TRACE(delay);
        EXPECT_THAT(tryAtOnce<msg::Register>(newcomers(1), Flooder), ElementsAre(busy));
        surroundings.time += delay - 0.1;
        EXPECT_THAT(tryAtOnce<msg::Register>(newcomers(1), Flooder), ElementsAre(busy));
        EXPECT_THAT(tryAtOnce<msg::Register>(newcomers(1), Owner), ElementsAre(registered));
        surroundings.time += 0.1;
        EXPECT_THAT(tryAtOnce<msg::Register>(newcomers(1), Flooder), ElementsAre(registered));
    }
    // A quarter of an hour of quiet, and the count starts again.
    surroundings.time += 15 * 60 + 1;
    for (int newcomer = 0; newcomer < 21; ++newcomer)
        EXPECT_THAT(tryAtOnce<msg::Register>(newcomers(1), Flooder), ElementsAre(registered)) << newcomer;
}

// A try that is turned down without a hash is answered half a second later, so that a client that asks again as soon
// as it hears spends the time idle; meanwhile an honest login from another address is answered as soon as it is hashed.
TEST_F(ServerLogin, ATryTurnedDownIsAnsweredAfterAPauseAndHoldsUpNobodyElse) {
    constexpr auto Flooder = "127.0.0.2", Owner = "127.0.0.1";
    const auto frame = [](const auto& request) {
        using Request = std::decay_t<decltype(request)>;
        using M = std::conditional_t<std::is_same_v<Request, msg::Login::Request>, msg::Login, msg::Register>;
        return protocol::PacketFrame{M::id, protocol::encode(request)}.bytes();
    };
    const auto resultOf = [](Peer& peer) {
        protocol::FrameAssembler input;
        input.append(std::exchange(peer.output, {}));
        return protocol::decode<msg::ResultOnly>(input.next().value().body).result;
    };
    const auto registration = [](int number) {
        const std::string name = fmt::format("n{}", number);
        return msg::Register::Request{.account = name + ".s1", .password = name, .lordName = name};
    };
    struct Case {
        const char* what;
        std::vector<std::string> before; ///< sent and judged at once, from the flooder
        std::string turnedDown;          ///< from the flooder, beside the ones hashed
        int32_t code;
    };
    const Case cases[] = {
        {"a third registration while two are hashed",
         {frame(registration(0)), frame(registration(1))},
         frame(registration(2)),
         GX_EBUSY},
        {"a guess in the wait after three slips", {}, frame(msg::Login::Request{"demo.s1", "demo"}), GX_EPARAM},
    };
    for (int slip = 0; slip < 3; ++slip)
        ASSERT_THAT(tryPassword("wrong", "demo.s1", Flooder), Tried(GX_EPARAM, true));
    for (const Case& turn : cases) {
        SCOPED_TRACE(turn.what);
        std::vector<Peer*> hashed;
        for (const std::string& bytes : turn.before) {
            hashed.push_back(&world().peers.add(Role::Login, Flooder));
            world().router.receive(*hashed.back(), bytes);
        }
        Peer& held = world().peers.add(Role::Login, Flooder);
        world().router.receive(held, turn.turnedDown);
        Peer& gone = world().peers.add(Role::Login, Flooder);
        world().router.receive(gone, turn.turnedDown);
        world().peers.remove(gone);
        world().hashing.finish();
        for (Peer* peer : hashed)
            EXPECT_EQ(resultOf(*peer), Success);

        const double start = surroundings.time;
        for (const double after : {0.0, 0.25, 0.49}) {
            surroundings.time = start + after;
            world().update();
            EXPECT_TRUE(held.output.empty()) << after;
            EXPECT_FALSE(held.closing);
            // The owner is served at once, the flooder's held tries notwithstanding.
            Peer& owner = world().peers.add(Role::Login, Owner);
            world().router.receive(owner, frame(msg::Login::Request{"demo.s1", "demo"}));
            world().hashing.finish();
            EXPECT_EQ(resultOf(owner), Success) << after;
        }
        surroundings.time = start + 0.5;
        world().update();
        EXPECT_EQ(resultOf(held), turn.code);
        EXPECT_TRUE(held.closing) << "the close tells the login screen that the attempt is over";
    }
}

TEST_F(ServerLogin, WritesWhatAPeerSentThatIsNotPrintableTextAsAnEscape) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a\nFORGED", "a\\x0aFORGED"},
        {"a\x1b[2Jb", "a\\x1b[2Jb"},
        {"a\x7f", "a\\x7f"},
        {"a\u0085FORGED-NEL", "a\\u{0085}FORGED-NEL"},
        {"a\u009b", "a\\u{009b}"},
        {"a\u2028b\u2029", "a\\u{2028}b\\u{2029}"},
        {"\u202edemo\u202c\u2066\u200b\u200f\ufeff", "\\u{202e}demo\\u{202c}\\u{2066}\\u{200b}\\u{200f}\\u{feff}"},
        // Letters that are never drawn, so that "demo" and a lookalike would read as one.
        {"demo\u034f", "demo\\u{034f}"},
        {"a\u115f\u1160\u3164\uffa0", "a\\u{115f}\\u{1160}\\u{3164}\\u{ffa0}"},
        {"a\u17b4\u180b\u180f", "a\\u{17b4}\\u{180b}\\u{180f}"},
        {"a\ufe0f\U000E0100", "a\\u{fe0f}\\u{e0100}"},
        {"a\x9b"
         "b",
         "a\\x9bb"},
        {"a\xe4\xb8", "a\\xe4\\xb8"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"诚实\u3000刘备·𠀀", "诚实\u3000刘备·𠀀"},
    };
    for (const auto& [account, shown] : cases) {
        surroundings.time += 2; // past the tally of one peer's refusals
        EXPECT_EQ(login({std::string(account) + ".s1", "demo"}).result, GX_ENOTEXIST);
        EXPECT_THAT(surroundings.log.back(), HasSubstr(fmt::format("no account {}.s1", shown))) << shown;
    }
}

TEST_F(ServerLogin, KeepsNoPasswordInItsFilesOrItsLogAndTheFilesToTheOwner) {
    namespace fs = std::filesystem;
    const test::TempFolder home;
    fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    restartIn(home.path());
    enrol("a.s1", "swordfish", "lord");
    login({"a.s1", "swordfish?"});
    restartIn(home.path());
    EXPECT_EQ(login({"a.s1", "swordfish"}).result, Success);

    EXPECT_EQ(fs::status(home.path()).permissions(), fs::perms::owner_all);
    for (const auto& file : fs::directory_iterator(home.path())) {
        EXPECT_EQ(engine::readFile(file.path()).find("swordfish"), std::string::npos) << file.path();
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file.path();
    }
    EXPECT_THAT(surroundings.log, testing::Each(Not(HasSubstr("swordfish"))));
}

} // namespace
} // namespace velmora::server
