/*
 * Plays the world map through the requests of lords and the console, and checks what the server
 * pushes, stores and settles. A lord has one game connection, which makes his requests, and three
 * map connections, one per team, which gather most of the map's pushes. Most tests run on a small
 * hand-made land without bots, so that routes and distances are known; they set the clock to a
 * phase of war or peace and then let the seconds pass one at a time. Fights are checked by
 * computing the sent record again and comparing it with the server's outcome. Reading a connection
 * with take drops its other pushes, so the order of the reads is part of each test.
 */
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Equipment.h"
#include "protocol/messages/Fight.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Social.h"
#include "protocol/messages/War.h"
#include "server/arena/Contenders.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using map::landOf;
using map::mapOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// A small land: Shu in the west, Wei in the east, Wu in the south and a neutral city between them.
constexpr int32_t ShuHome = 500009, Chengdu = 530017, Hanzhong = 500078, Luoyang = 600099, Shouchun = 710161,
                  Xuchang = 1060125, WeiHome = 1090132, Jianye = 150148, WuHome = 110137;

// The roads are given from both ends, so a march can go either way. Hanzhong is the crossing:
// Luoyang and Shouchun both lie three legs from Shu's home, by way of Chengdu. A new city has to
// be entered in its neighbours' lists too.
map::Land smallLand() {
    map::Land land;
    const auto city = [&](int32_t id, MapSide holder, std::vector<int32_t> roads, int zone) {
        land.cities[id] = {holder, std::move(roads), zone};
    };
    city(ShuHome, MapSide::Shu, {Chengdu}, 0);
    city(Chengdu, MapSide::Shu, {ShuHome, Hanzhong}, 1);
    city(Hanzhong, MapSide::Shu, {Chengdu, Luoyang, Shouchun}, 1);
    city(Luoyang, MapSide::Neutral, {Hanzhong, Xuchang, Jianye}, 2);
    city(Shouchun, MapSide::Wei, {Hanzhong, Xuchang}, 3);
    city(Xuchang, MapSide::Wei, {Luoyang, Shouchun, WeiHome}, 3);
    city(WeiHome, MapSide::Wei, {Xuchang}, 0);
    city(Jianye, MapSide::Wu, {Luoyang, WuHome}, 4);
    city(WuHome, MapSide::Wu, {Jianye}, 0);
    // The homes stand in the order Shu, Wei, Wu, and the zone lists below follow it: zones 1 and 2
    // for Shu, 3 for Wei, 4 for Wu. The homes' own zone 0 is in none of the lists.
    land.homes = {ShuHome, WeiHome, WuHome};
    land.zoneOrder = {{{1, 2}, {3}, {4}}};
    return land;
}

constexpr int Hour = 60 * 60;
/// Midnight before the test clock's noon.
constexpr double Midnight = 1'767'225'600;

/// A lord in the game with his three map connections.
struct MapLord {
    // The requests go out here. The answers to them come back here, while most of the map's news
    // arrives on the teams' connections.
    test::Visitor game;
    // Indexed by team, so teams[0] is the first team's connection; logins below has the same
    // order.
    std::vector<test::Visitor> teams;
    int32_t uid = 0;
    std::vector<msg::MapLogin::Reply> logins;
    // Kept so that a test can log a map connection in again without a new login.
    double sessionKey = 0;
};

class WorldMap : public test::ServerRun {
protected:
    // Runs before the body of a test, so the land is in place before a lord enters.
    WorldMap() { useSmallLand(); }

    // A restart makes a new world, so the tests that restart call this again.
    void useSmallLand() {
        mapOf(world()).land = smallLand();
        // Marks the bots as placed already, which keeps the map empty of them. Tests that want
        // them set it back to false and let the next update place them.
        mapOf(world()).botsPlaced = true;
    }

    // A jump: the time is set outright and the world updates once, so the moments in between are
    // not played. Hours past 24 reach later days: 24 + 21 is nine in the evening of the second
    // day.
    void setClock(int hour, int minute = 0, int second = 0) {
        surroundings.time = Midnight + hour * Hour + minute * 60 + second;
        world().update();
    }

    /// Lets seconds pass one by one. Each lord's client beats every 10 s, as it does while his first team is on the
    /// map.
    void pass(int seconds) {
        // The beat is fed straight to the router as a frame. Sending it through the lords'
        // visitors would drop the pushes that they have gathered for the test.
        const std::string heartbeat = protocol::PacketFrame{msg::HeartBeat::id, {}}.bytes();
        for (int second = 0; second < seconds; ++second) {
            // One update per second, so that what is due in different seconds happens in its own
            // update and in order.
            surroundings.time += 1;
            world().update();
            // The count runs on between calls: pass(6) followed by pass(4) gives one beat, at the
            // tenth second.
            if (++_seconds % 10 != 0) continue;
            for (Peer* game : world().peers.loggedIn(Role::Game))
                world().router.receive(*game, heartbeat);
        }
    }

    // Logs in as a client does: the login connection gives the uid and the session key, with which
    // the game connection and then the three map connections prove themselves. The teams log in in
    // order, and the first one's connection gets the whole map. Calling it again for the same name
    // is a return of the same lord.
    MapLord enter(const std::string& name = "demo") {
        const auto login = connect(Role::Login).ask<msg::Login>({name + ".s1", name});
        MapLord lord{connect(Role::Game), {}, login.uid, {}, login.sessionKey};
        lord.game.ask<msg::ClientLogin>({login.uid, login.sessionKey});
        for (int team = 0; team < TeamCount; ++team) {
            lord.teams.push_back(connect(Role::Map));
            // The map login names an army, made of the lord's uid and the team's number. For the
            // first team that id equals the uid, which many checks below use.
            lord.logins.push_back(
                lord.teams.back().ask<msg::MapLogin>({ArmyId::of(login.uid, team), login.sessionKey}));
        }
        return lord;
    }

    /// The lord's request for one of his teams.
    template <class M>
    typename M::Reply ask(MapLord& lord, int team, const typename M::Request& request = {}) {
        // Tells the server which team the next request speaks for. The choice has to come right
        // before the request, since other calls may have picked another team.
        lord.game.ask<msg::MapTeam>({team});
        return lord.game.ask<M>(request);
    }

    // A failed ASSERT in a helper leaves just the helper; the test itself runs on with an unfilled
    // team.
    void refill(MapLord& lord, int team = 0) { ASSERT_EQ(ask<msg::Supplement>(lord, team).result, Success); }

    /// The boss has come with one hit point, and a bot that waits in Chengdu strikes it once the bots' seconds are set;
    /// demo's first team is filled.
    MapLord bossOfOneBlowWithABotInItsWay() {
        // With one hit point any blow fells the boss. At 0 the bots don't strike, and a test that
        // wants the blow sets the seconds to 1 later.
        world().settings.merge("[war]\nbossHp = 1\nbotBossSeconds = 0");
        setClock(20);
        map::Army bot{.id = ArmyId::of(95'000'001, 0), .bot = true, .name = "bot", .level = 60};
        bot.city = bot.lastOwnCity = Chengdu;
        // Its next move is ten hours away, so it stays in Chengdu for the length of the test.
        bot.nextBotMove = world().now() + 10 * Hour;
        mapOf(world()).armies[bot.id.value] = bot;
        auto lord = enter();
        refill(lord);
        world().runCommand("event boss");
        // The boss comes a minute after the command, so it stands on the map when this returns.
        pass(60);
        return lord;
    }

    /// The pushes of one kind that came since the last look; the others are dropped.
    template <msg::PushMessage M>
    static std::vector<M> take(test::Visitor& connection) {
        // Read first, because the send on the next line drops what the connection holds. To read
        // several kinds from one moment, use pushes for the others and take for the last.
        auto found = connection.pushes<M>();
        connection.send("");
        return found;
    }

    // Hands out the live record and not a copy: tests also write through it, for example to leave
    // a team one soldier. The reference does not outlive a restart of the world.
    map::MapLordRecord& recordOf(const MapLord& lord) { return world().record<map::MapLordRecord>(lord.uid); }

    /// A Shu lord with three heroes in his first formation.
    MapLord countryman() {
        registerPastTutorial("ally", 0);
        return enter("ally");
    }

private:
    int _seconds = 0;
};

// The first team's connection carries the whole map and then its soldiers; the second gets its
// soldiers alone. On both, the reply to the login comes last, so a client has its data before it
// hears that it is in.
TEST_F(WorldMap, EntryPushesTheMapBeforeTheFirstTeamsReplyAndTheSoldiersBeforeEachOther) {
    setClock(8);
    auto lord = enter();
    // Collects the ids in the order of arrival, as the check is on the order and not just on the
    // set.
    std::vector<int32_t> ids;
    for (const auto& frame : lord.teams[0].frames())
        ids.push_back(frame.id);
    EXPECT_THAT(ids,
                ElementsAre(PacketDefine_MapStateNotify, PacketDefine_MapCityPresendNotify, PacketDefine_MapEventNotify,
                            PeaceStateFight, PacketDefine_FogNotify, PacketDefine_MapAwardNotify, Wagon_List_Notify,
                            PacketDefine_PeopleNotify, PacketDefine_MapLogin_Send));
    // At eight the peace has one hour left: the war begins at nine.
    EXPECT_EQ(lord.teams[0].pushes<msg::MapStateNotify>().at(0), (msg::MapStateNotify{MapPhase::Peace, Hour}));
    EXPECT_EQ(lord.teams[0].pushes<msg::MapCityPresendNotify>().at(0).cities.size(), 9u);
    ids.clear();
    for (const auto& frame : lord.teams[1].frames())
        ids.push_back(frame.id);
    EXPECT_THAT(ids, ElementsAre(PacketDefine_PeopleNotify, PacketDefine_MapLogin_Send));
    // Forty soldiers to a hero. The first formation has four heroes and so 160.
    EXPECT_EQ(lord.teams[1].pushes<msg::PeopleNotify>().at(0).total, 80) << "two heroes in formation 2";
    EXPECT_EQ(lord.logins[1].city, ShuHome);
    // The third team has no formation and still logs in, at the home.
    EXPECT_EQ(lord.logins[2].city, ShuHome);

    // The map opens with the merit query: every army comes once, as a move to where it stands.
    const auto other = countryman();
    // Drops what the ally's entry may have pushed, so that the moves below come from the query.
    take<msg::MoveNotify>(lord.teams[0]);
    EXPECT_EQ(lord.game.ask<msg::MexpOpen>().result, Success);
    std::vector<int32_t> armies;
    for (const auto& move : take<msg::MoveNotify>(lord.teams[0])) {
        armies.push_back(move.army);
        EXPECT_EQ(move.from, move.to);
    }
    // Demo's first two teams and the ally's first. Teams without a formation are not on the map
    // and so don't appear.
    EXPECT_THAT(armies, testing::UnorderedElementsAre(lord.uid, ArmyId::of(lord.uid, 1).value, other.uid));
    // A second query repeats nothing: the armies are told once.
    lord.game.ask<msg::MexpOpen>();
    EXPECT_THAT(take<msg::MoveNotify>(lord.teams[0]), IsEmpty());
}

TEST_F(WorldMap, AMarchGoesRoadByRoadSixSecondsALeg) {
    setClock(8);
    auto lord = enter();
    auto other = countryman();
    refill(lord);
    // The march is watched from another lord's connection, since the moves have to reach the
    // others as well.
    take<msg::MoveNotify>(other.teams[0]);
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Luoyang}}).result, Success);
    const auto first = take<msg::MoveNotify>(other.teams[0]);
    ASSERT_EQ(first.size(), 1u);
    // Just the first leg is told, not the whole route. The speed is the leg's time in
    // milliseconds, 6000 for six seconds.
    EXPECT_EQ(std::tuple(first[0].army, first[0].from, first[0].to, first[0].speed),
              std::tuple(lord.uid, ShuHome, Chengdu, 6000));

    // Each event is written down with its second, so one comparison checks the timing, the order
    // and that nothing else came.
    std::vector<std::string> seen;
    for (int second = 1; second <= 18; ++second) {
        pass(1);
        for (const auto& move : take<msg::MoveNotify>(other.teams[0]))
            seen.push_back(fmt::format("{}s {}-{}", second, move.from, move.to));
        for (const auto& entered : take<msg::MapCityEnterNotify>(lord.teams[0]))
            seen.push_back(fmt::format("{}s in {}", second, entered.city));
    }
    // Three legs of six seconds: the two later legs start at 6 and 12, and the arrival is told at
    // 18. The cities passed on the way send no arrival.
    EXPECT_THAT(seen, ElementsAre(fmt::format("6s {}-{}", Chengdu, Hanzhong),
                                  fmt::format("12s {}-{}", Hanzhong, Luoyang), fmt::format("18s in {}", Luoyang)));
    EXPECT_EQ(recordOf(lord).cities[0], Luoyang);

    // A new route while marching starts where the leg leads.
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Hanzhong}}).result, Success);
    // One second into the leg from Luoyang to Hanzhong. A new route is measured from Hanzhong,
    // where the leg ends.
    pass(1);
    EXPECT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu}}).result, Success);
    // Xuchang has a road from Luoyang, which he has left, but none from Hanzhong. The refusal
    // leaves the route accepted before it in force.
    EXPECT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Xuchang}}).result, GX_EPARAM)
        << "off the road from the leg's end";
    take<msg::MoveNotify>(other.teams[0]);
    // With the second before, this makes the six of the leg: he reaches Hanzhong and turns to
    // Chengdu at once.
    pass(5);
    EXPECT_EQ(take<msg::MoveNotify>(other.teams[0]).at(0).to, Chengdu);

    // After a drop the lord comes back where the server has him.
    pass(6);
    // The command cuts the connections. He has just reached Chengdu, and the new login answers
    // with that city.
    world().runCommand("drop");
    pass(1);
    EXPECT_EQ(enter().logins[0].city, Chengdu);
}

TEST_F(WorldMap, RoutesOffTheRoadsOrTooLongAndTeamsNotOnTheMapAreRefusedAndLogged) {
    setClock(8);
    auto lord = enter();
    // Each row gives the request's team and route with the answer it must get. The first route
    // names two real cities with no road between them; the fourth is refused for its 255 steps,
    // and its second step would not follow a road either.
    const std::tuple<const char*, int, std::vector<int32_t>, int32_t> cases[] = {
        {"off the roads", 0, {Chengdu, Luoyang}, GX_EPARAM},
        {"an unknown city", 0, {12345}, GX_EPARAM},
        {"empty", 0, {}, GX_EPARAM},
        {"too long", 0, std::vector<int32_t>(255, Chengdu), GX_EPARAM},
        {"a team without a formation", 2, {Chengdu}, GX_ENOTEXIST},
    };
    for (const auto& [what, team, route, result] : cases) {
        // The length of the log before the request, so that just the lines added by this case are
        // searched.
        const auto logged = std::ssize(surroundings.log);
        EXPECT_EQ(ask<msg::MapMove>(lord, team, {MapMoveType::Go, route}).result, result) << what;
        pass(2); // a refusal in the same second as another is logged with the count of them, a second later
        EXPECT_THAT(std::vector(surroundings.log.begin() + logged, surroundings.log.end()),
                    testing::Contains(HasSubstr("refused request 0x904")))
            << what;
    }
    EXPECT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {ShuHome}}).result, Success) << "where it stands";
    // A route to the city where the team stands is accepted but starts no march, so no move is
    // pushed.
    EXPECT_THAT(take<msg::MoveNotify>(lord.teams[0]), IsEmpty());
}

// Moments such as 15 minutes, 5 minutes and 1 minute before a change are announced when an update
// lands on them. A jump past one stays silent, since the news would be stale, but a change of
// phase is told in any case.
TEST_F(WorldMap, TheClockAnnouncesTheMomentsItLandsOnAndThePhaseItEnters) {
    setClock(8, 40);
    auto lord = enter();
    take<msg::MapStateNotify>(lord.teams[0]);
    const auto states = [&] { return take<msg::MapStateNotify>(lord.teams[0]); };
    setClock(8, 45);
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::Peace, 900}));
    setClock(8, 58);
    EXPECT_THAT(states(), IsEmpty()) << "passing 8:55 by a jump";
    setClock(8, 59);
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::Peace, 60}));
    setClock(9);
    EXPECT_THAT(states(),
                ElementsAre(msg::MapStateNotify{MapPhase::Peace, 0}, msg::MapStateNotify{MapPhase::War, 2 * Hour}));
    setClock(14);
    // From nine to two the clock skips the end of the first war and the peace after it. Just the
    // present state is told: a war with an hour left.
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::War, Hour})) << "a jump over a whole peace";

    EXPECT_THAT(world().runCommand("clock 12:45"), HasSubstr("the time is"));
    world().update();
    // The clock stood at two in the afternoon, so 12:45 has passed today, and the command moves on
    // to that time tomorrow. It doesn't turn the clock back.
    EXPECT_EQ(world().now(), int64_t(Midnight) + World::SecondsPerDay + 12 * Hour + 45 * 60);
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::Peace, 900}));
    EXPECT_THROW(world().runCommand("clock 25:00"), engine::Error);
}

TEST_F(WorldMap, TheConsoleStartsAWarThatWarnsAndEndsLikeAScheduledOneAndMakesPeace) {
    setClock(16);
    auto lord = enter();
    refill(lord);
    take<msg::MapStateNotify>(lord.teams[0]);
    const auto states = [&] { return take<msg::MapStateNotify>(lord.teams[0]); };

    EXPECT_THAT(world().runCommand("war on 20"), HasSubstr("war for 1200 s"));
    // Sixteen o'clock is peace by the schedule. The console's war of 20 minutes begins at once and
    // tells its 1200 seconds.
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::War, 20 * 60}));
    EXPECT_TRUE(map::atWarTime(world()));
    pass(5 * 60);
    // Five minutes in, 900 of the 1200 seconds are left, which is one of the announced moments.
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::War, 900}));
    pass(15 * 60);
    // The rest of the warnings, the war's end and the peace after it. That peace lasts until the
    // schedule's war at seven in the evening: three hours from four, less the 20 minutes fought,
    // so 9600 seconds.
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::War, 300}, msg::MapStateNotify{MapPhase::War, 60},
                                      msg::MapStateNotify{MapPhase::War, 0},
                                      msg::MapStateNotify{MapPhase::Peace, int32_t(3 * Hour - 20 * 60)}));
    EXPECT_FALSE(map::atWarTime(world()));

    // Peace in the schedule's war hours lasts until they end, and so does a war set inside them.
    setClock(19, 30);
    states();
    // From 19:30, 16200 seconds are four and a half hours and reach to midnight.
    EXPECT_THAT(world().runCommand("war off"), HasSubstr("peace for 16200 s"));
    // The running war is closed with 0 before the peace is told, as at a scheduled change.
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::War, 0},
                                      msg::MapStateNotify{MapPhase::Peace, int32_t(4 * Hour + 30 * 60)}));
    pass(10);
    // Ten updates later the peace still holds. The schedule, which has war at this hour, does not
    // overrule the console.
    EXPECT_THAT(states(), IsEmpty());
    world().runCommand("war on");
    // Without a number of minutes the command tells a war of one hour.
    EXPECT_THAT(states(), ElementsAre(msg::MapStateNotify{MapPhase::War, Hour}));
    EXPECT_ANY_THROW(world().runCommand("war maybe"));
}

// Marches a team into Wei's city in war time and follows the one fight from its record to the
// settlement. Who wins depends on the tables, so both outcomes are accepted, and the rest is
// checked against the outcome that came.
TEST_F(WorldMap, CityBattleFightsAreReplayedAsTheClientComputesThemAndSettleTheCity) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    // The fight's record is pushed to those who follow the city, so the subscription comes before
    // the march.
    ASSERT_EQ(ask<msg::MapCitySubscribe>(lord, 0, {Shouchun}).result, Success);
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}}).result, Success);
    take<msg::MapFightInfoNotify>(lord.teams[0]);
    // Three legs of six seconds; the fight starts in the second of the arrival.
    pass(18);
    const auto records = take<msg::MapFightInfoNotify>(lord.teams[0]);
    ASSERT_EQ(records.size(), 1u);
    // A copy, since the battle is erased once it is settled, and its numbers are needed after
    // that.
    const map::CityFight fight = *mapOf(world()).battles.at(Shouchun).fight;
    EXPECT_EQ(fight.attacker.guid, lord.uid);
    EXPECT_EQ(fight.defender.type, armykind::NamedHero) << "a treasure city's guard";
    EXPECT_EQ(fight.defender.headId, NamedHeroCharacter);

    // The record as the client decodes it comes out as the server settled it.
    const FightInfo replayed = fight::CalculateFightInfo(installedTables(), records[0].record);
    // The result, the length and the survivors are compared: a client that computes the fight from
    // the record has to end where the server did.
    EXPECT_EQ(replayed.result, fight.outcome.result);
    EXPECT_EQ(replayed.time, fight.outcome.time);
    EXPECT_EQ(replayed.attacker, fight.outcome.attacker) << "the survivors";
    EXPECT_EQ(replayed.defender, fight.outcome.defender);
    // The four blocks of 40 soldiers make up the 160 of the first formation.
    EXPECT_EQ(records[0].record.attacker.teams.size(), 4u) << "the first formation's blocks";

    // The console has a client compute the settled fight, and its report agrees.
    EXPECT_THAT(world().runCommand("fight demo war"), HasSubstr("asked for fight"));
    const auto asked = lord.game.pushes<msg::FightNotify>();
    ASSERT_EQ(asked.size(), 1u);
    // The same seed shows that the client was asked about the fight in the city and not another
    // one.
    EXPECT_EQ(asked[0].record.seed, records[0].record.seed);
    FightInfo report = fight::CalculateFightInfo(installedTables(), asked[0].record);
    // The id goes back with the report so that the server can find the fight it asked about.
    report.fightID = asked[0].record.fightID;
    lord.game.ask<msg::FightResult>({report});
    EXPECT_THAT(world().runCommand("fights"), HasSubstr("agrees"));

    // Nothing is settled before the fight's length has passed.
    const int64_t length = fight.ends - world().now();
    // The fight's milliseconds are rounded up to whole seconds and are at least one: 12001 ms give
    // 13 s, and 0 ms give 1 s.
    EXPECT_EQ(length, std::max<int64_t>(1, (fight.outcome.time + 999) / 1000));
    const int32_t merit = Lord({world(), lord.uid}).value(G_VALUE_MEXP);
    // Stops one second short of the end, where nothing may be settled yet. Two seconds more go
    // past it.
    pass(int(length) - 1);
    EXPECT_THAT(take<msg::MapFightSettlementNotify>(lord.teams[0]), IsEmpty());
    pass(2);
    const auto settlements = take<msg::MapFightSettlementNotify>(lord.teams[0]);
    ASSERT_EQ(settlements.size(), 1u);
    EXPECT_EQ(settlements[0].attacks, 1);
    // The merit of the fight, of the soldiers struck down and of a won fight, each in its kind.
    const Lord after({world(), lord.uid});
    // One attack earns 100, each soldier struck down 25 and a won fight another 100. With 40 kills
    // and a win that is 100 + 1000 + 100 = 1200, booked by kind as well as in the total.
    EXPECT_EQ(after.value(G_VALUE_MEXP_ATTA), 100);
    EXPECT_EQ(after.value(G_VALUE_MEXP_DEFE), 0);
    EXPECT_EQ(after.value(G_VALUE_MEXP_KILL), settlements[0].kills * 25);
    EXPECT_EQ(after.value(G_VALUE_MEXP_LAST), settlements[0].finalBlows * 100);
    EXPECT_EQ(settlements[0].merit, 100 + settlements[0].kills * 25 + settlements[0].finalBlows * 100);
    EXPECT_EQ(after.value(G_VALUE_MEXP), merit + settlements[0].merit);
    // The guard's soldiers that the team struck down, and the guard itself if the team beat it.
    const auto soldiersOf = [](const FightSide& side) {
        int32_t count = 0;
        for (const FightTeam& block : side.teams)
            count += block.soldier_num;
        return count;
    };
    // The guard's soldiers before the fight, less those that survived it. Replay holds the sides
    // as they entered and outcome as they left.
    EXPECT_EQ(settlements[0].kills, soldiersOf(fight.replay.defender) - soldiersOf(fight.outcome.defender));
    EXPECT_GT(settlements[0].kills, 0);
    EXPECT_EQ(settlements[0].finalBlows, fight.outcome.result == FightInfo::AttackerWon ? 1 : 0);
    EXPECT_FALSE(mapOf(world()).battles.contains(Shouchun));
    // A win empties the defence, which is one guard, so the city changes hands and the team stays
    // in it. A loss sends the team home without soldiers.
    if (fight.outcome.result == FightInfo::AttackerWon) {
        EXPECT_EQ(landOf(world()).holder(Shouchun), MapSide::Shu) << "an emptied defence hands the city over";
        EXPECT_GT(recordOf(lord).soldiers[0], 0);
        EXPECT_EQ(recordOf(lord).cities[0], Shouchun);
    } else {
        EXPECT_EQ(landOf(world()).holder(Shouchun), MapSide::Wei);
        EXPECT_EQ(recordOf(lord).soldiers[0], 0) << "a beaten team comes home empty";
        EXPECT_EQ(recordOf(lord).cities[0], ShuHome);
    }
}

// The soldier count of a team that falls is pushed on that team's own connection, as the first of
// a pair whose second is the full strength.
TEST_F(WorldMap, ATeamBeatenInACityBattleOrByTheBossIsToldOnItsConnectionThatItHasNoSoldiersLeft) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    refill(lord, 1);
    // With a soldier left the heroes stand alone against the treasure city's guard, and fall.
    recordOf(lord).soldiers[0] = 1;
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}}).result, Success);
    take<msg::PeopleNotify>(lord.teams[0]);
    take<msg::PeopleNotify>(lord.teams[1]);
    // Waits for the defeat second by second. The bound of 300 ends the test with a failure if the
    // team is not beaten.
    for (int second = 0; second < 300 && recordOf(lord).soldiers[0] > 0; ++second)
        pass(1);
    ASSERT_EQ(recordOf(lord).soldiers[0], 0) << "beaten";
    EXPECT_THAT(take<msg::PeopleNotify>(lord.teams[0]), ElementsAre(msg::PeopleNotify{0, 160}));
    // The second team stood at home with its 80 soldiers, so its connection must stay silent about
    // them.
    EXPECT_THAT(take<msg::PeopleNotify>(lord.teams[1]), IsEmpty()) << "the other team's count stands";

    // The boss spends a team that strikes it.
    world().runCommand("event boss");
    // The boss needs its minute after the command. The second team then flies to Luoyang, where
    // the boss stands.
    pass(60);
    ASSERT_EQ(ask<msg::MapTeleport>(lord, 1, {Luoyang}).result, Success);
    take<msg::PeopleNotify>(lord.teams[1]);
    for (int second = 0; second < 60 && recordOf(lord).soldiers[1] > 0; ++second)
        pass(1);
    ASSERT_EQ(recordOf(lord).soldiers[1], 0);
    // The boss costs the team its soldiers too: none of 80 are left.
    EXPECT_THAT(take<msg::PeopleNotify>(lord.teams[1]), ElementsAre(msg::PeopleNotify{0, 80}));
}

TEST_F(WorldMap, ALordBeatenEarlyInASiegeIsSettledAsHeFallsAndStillCountsTheCityHisSideTakes) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    // With a soldier left his team falls to the treasure city's guard at once; strong Shu bots stand behind him in the
    // attackers' queue, so the siege goes on after him.
    recordOf(lord).soldiers[0] = 1;
    // Three Shu bots of level 90 wait in Hanzhong, one leg from the siege. Their own next move is
    // an hour off, so they go nowhere until the test places them.
    for (int32_t bot = 95'000'001; bot <= 95'000'003; ++bot) {
        map::Army army{.id = ArmyId::of(bot, 0), .bot = true, .name = "bot", .side = MapSide::Shu, .level = 90};
        army.city = army.lastOwnCity = Hanzhong;
        army.nextBotMove = world().now() + 3600;
        mapOf(world()).armies[army.id.value] = army;
    }
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}}).result, Success);
    // True while demo's first team is the attacker in the running fight. The checks have to stand
    // in this order: a battle may not exist, and one that exists may be between two fights.
    const auto fighting = [&] {
        const auto battle = mapOf(world()).battles.find(Shouchun);
        return battle != mapOf(world()).battles.end() && battle->second.fight &&
               battle->second.fight->attacker.guid == ArmyId::of(lord.uid, 0).value;
    };
    for (int second = 0; second < 60 && !fighting(); ++second)
        pass(1);
    ASSERT_TRUE(fighting());
    // Placed after demo's fight has begun, so they queue behind him and the siege outlives his
    // defeat.
    for (int32_t bot = 95'000'001; bot <= 95'000'003; ++bot)
        map::placeArmy(world(), mapOf(world()).armies.at(ArmyId::of(bot, 0).value), Shouchun);
    // Read before the siege is decided, to compare with the count at its end.
    const int32_t cities = Lord({world(), lord.uid}).value(G_VALUE_VIT_CITY);
    std::vector<msg::MapFightSettlementNotify> settled;
    for (int second = 0; second < 300 && recordOf(lord).soldiers[0] > 0; ++second) {
        pass(1);
        // Gathered every second, because each take drops what it has read. The list then shows how
        // many settlements came in all.
        std::ranges::copy(take<msg::MapFightSettlementNotify>(lord.teams[0]), std::back_inserter(settled));
    }
    ASSERT_EQ(recordOf(lord).soldiers[0], 0) << "beaten";
    ASSERT_EQ(settled.size(), 1u) << "his result comes in the moment that his team leaves the battle";
    EXPECT_EQ(settled[0].attacks, 1);
    EXPECT_EQ(settled[0].finalBlows, 0);
    // One attack and the soldiers he struck down, with nothing for a last blow, since he lost.
    EXPECT_EQ(settled[0].merit, 100 + settled[0].kills * 25);
    EXPECT_TRUE(mapOf(world()).battles.contains(Shouchun)) << "the siege goes on";

    // However the siege ends, he is not settled again; the city his side takes counts for him once.
    for (int second = 0; second < 900 && mapOf(world()).battles.contains(Shouchun); ++second)
        pass(1);
    ASSERT_FALSE(mapOf(world()).battles.contains(Shouchun));
    // The siege ends without him, so no second settlement may reach him.
    EXPECT_THAT(take<msg::MapFightSettlementNotify>(lord.teams[0]), IsEmpty());
    // The bots may win or lose. If Shu takes the city his count grows by one although his team had
    // fallen before, and otherwise it stays.
    const bool taken = landOf(world()).holder(Shouchun) == MapSide::Shu;
    EXPECT_EQ(Lord({world(), lord.uid}).value(G_VALUE_VIT_CITY), cities + (taken ? 1 : 0));
}

TEST_F(WorldMap, ADefenceEarnsMeritByKindAndNoFightRaisesItPastTheDaysCapOnceFilled) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    const auto value = [&](PlayerValueType type) { return Lord({world(), lord.uid}).value(type); };
    // Weak bots of Wei besiege Chengdu, whose guard and demo's team hold it.
    int32_t bots = 95'000'001;
    const auto besiege = [&] {
        for (int count = 0; count < 2; ++count) {
            map::Army army{.id = ArmyId::of(bots++, 0), .bot = true, .name = "bot", .side = MapSide::Wei, .level = 20};
            // The besiegers are put straight into Chengdu without a march, and Xuchang is noted as
            // the last city of their own.
            army.city = Chengdu;
            army.lastOwnCity = Xuchang;
            army.nextBotMove = world().now() + 3600;
            mapOf(world()).armies[army.id.value] = army;
        }
    };
    besiege();
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu}}).result, Success);
    std::vector<msg::MapFightSettlementNotify> settled;
    // Runs until his settlement comes, at most 900 seconds.
    for (int second = 0; second < 900 && settled.empty(); ++second) {
        pass(1);
        settled = take<msg::MapFightSettlementNotify>(lord.teams[0]);
    }
    ASSERT_EQ(settled.size(), 1u);
    ASSERT_GT(settled[0].defences, 0);
    EXPECT_EQ(value(G_VALUE_MEXP_DEFE), settled[0].defences * 100);
    // He was the defender in every fight, so the merit for attacks stays at zero.
    EXPECT_EQ(value(G_VALUE_MEXP_ATTA), 0);
    EXPECT_EQ(value(G_VALUE_MEXP_KILL), settled[0].kills * 25);
    EXPECT_EQ(value(G_VALUE_MEXP), settled[0].merit);
    // The three kinds he earned add up to the total, so no merit is booked without a kind.
    EXPECT_EQ(settled[0].merit, value(G_VALUE_MEXP_DEFE) + value(G_VALUE_MEXP_KILL) + value(G_VALUE_MEXP_LAST));

    // Filled up to the cap, the next battle adds nothing, to the total or to a kind, and tells none.
    ASSERT_EQ(lord.game.ask<msg::MexpBuy>().result, Success);
    // After the purchase the total stands at the day's cap, so the cap is read from it.
    const int32_t cap = value(G_VALUE_MEXP);
    const int32_t defence = value(G_VALUE_MEXP_DEFE);
    EXPECT_EQ(cap % 100, 0);
    besiege();
    // The wait below stops as soon as the list is filled, so it has to be emptied first.
    settled.clear();
    for (int second = 0; second < 900 && settled.empty(); ++second) {
        pass(1);
        settled = take<msg::MapFightSettlementNotify>(lord.teams[0]);
    }
    ASSERT_EQ(settled.size(), 1u);
    // The fight still appears in the settlement as a defence. Its merit is 0, and neither the
    // total nor the defence kind has moved.
    EXPECT_GT(settled[0].defences, 0);
    EXPECT_EQ(settled[0].merit, 0);
    EXPECT_EQ(value(G_VALUE_MEXP), cap);
    EXPECT_EQ(value(G_VALUE_MEXP_DEFE), defence);
}

TEST_F(WorldMap, GuardsFightAtTheirCitysLevelAndBotLordsAtTheirOwn) {
    auto lord = enter();
    // Counts the attacker's wins in ten fights with ten different seeds, so that one lucky fight
    // does not decide the comparison.
    const auto wins = [&](const FightSide& attacker, const FightSide& defender) {
        int won = 0;
        for (int32_t seed = 1; seed <= 10; ++seed) {
            FightInfo record{attacker, defender};
            record.seed = seed * 7919;
            // Through the protocol's encoding and back, so that the fight is computed with the
            // numbers as a client would receive them.
            record = protocol::decode<FightInfo>(protocol::encode(record));
            won += fight::CalculateFightInfo(installedTables(), record).result == FightInfo::AttackerWon ? 1 : 0;
        }
        return won;
    };
    const auto guard = [&](uint8_t kind) {
        // The guard's strength comes from the row that shows it. The name and the guid are made up
        // here and stand for no army on the map.
        return map::cityFightSide(world(), map::guardRow(world(), kind, -1000, "守军", MapSide::Wei));
    };
    const auto bot = [&](int32_t uid, int16_t level) {
        map::Army army{.id = ArmyId::of(uid, 0), .bot = true, .name = "bot", .side = MapSide::Wei, .level = level};
        // The bot has to be on the map first: its fighting side is then built from a row that
        // names it by guid and carries its level.
        mapOf(world()).armies[army.id.value] = army;
        return map::cityFightSide(world(), {.type = 0, .guid = army.id.value, .level = level});
    };

    // Each kind shows the level it fights at, an ordinary city's the lowest and the capital's lord the highest.
    const uint8_t kinds[] = {armykind::Garrison,      armykind::NamedHero,  armykind::CapitalGuard,
                             armykind::ImperialGuard, armykind::RoyalGuard, armykind::Sovereign};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const int shown = map::guardRow(world(), kinds[i], -1000, "守军", MapSide::Wei).level;
        EXPECT_EQ(shown, map::guardLevel(world(), kinds[i])) << int(kinds[i]);
        EXPECT_EQ(guard(kinds[i]).level, shown);
        if (i > 0) {
            // Neighbours may be of the same level; the check after the loop makes sure that the
            // levels are not all equal.
            EXPECT_LE(map::guardLevel(world(), kinds[i - 1]), shown) << int(kinds[i]);
        }
    }
    EXPECT_LT(map::guardLevel(world(), armykind::Garrison), map::guardLevel(world(), armykind::CapitalGuard));

    // demo at level 28 takes an ordinary garrison with his first team but not a capital, nor the lord who holds one.
    const FightSide demo = map::lordSide(world(), map::Army{.id = ArmyId::of(lord.uid, 0)}, true);
    // Ten of ten against the ordinary garrison and none of ten against the two stronger guards: a
    // clear gap and not a matter of luck.
    EXPECT_EQ(wins(demo, guard(armykind::Garrison)), 10);
    EXPECT_EQ(wins(demo, guard(armykind::CapitalGuard)), 0);
    EXPECT_EQ(wins(demo, guard(armykind::Sovereign)), 0);

    // A bot lord fights as the level he shows: the weakest mostly fall to a garrison, the strongest take a capital.
    const FightSide low = bot(95'000'101, 20), high = bot(95'000'102, 90);
    EXPECT_EQ(low.level, 20);
    EXPECT_EQ(high.level, 90);
    // Level 20 bots may win a few of the ten, but fewer than half.
    EXPECT_LT(wins(low, guard(armykind::Garrison)), 5) << "a garrison mostly holds against them";
    EXPECT_EQ(wins(high, guard(armykind::CapitalGuard)), 10);
    EXPECT_EQ(wins(high, guard(armykind::Sovereign)), 10);
    EXPECT_EQ(wins(demo, low), 10) << "a bot below demo's level is beaten";
}

// Needs no world, as the kind follows from the city's id alone. The last two ids are not even part
// of the small land.
TEST(CityGuards, EachCityIsDefendedByItsOwnKindOfGuard) {
    const std::pair<int32_t, uint8_t> cases[] = {{Hanzhong, armykind::Garrison},     {Chengdu, armykind::CapitalGuard},
                                                 {Xuchang, armykind::CapitalGuard},  {Jianye, armykind::CapitalGuard},
                                                 {Luoyang, armykind::ImperialGuard}, {Shouchun, armykind::NamedHero},
                                                 {1010049, armykind::NamedHero},     {190083, armykind::NamedHero}};
    for (const auto& [city, kind] : cases)
        EXPECT_EQ(map::garrisonKindOf(city), kind) << city;
}

TEST_F(WorldMap, FollowersHearWhoJoinsACityBattleAndALateOneGetsTheFightWhereItHasGot) {
    setClock(9, 30);
    auto lord = enter();
    auto ally = countryman();
    refill(lord);
    ASSERT_EQ(ask<msg::MapCitySubscribe>(lord, 0, {Shouchun}).result, Success);
    // Clears the queue that came with the subscription, so what follows is the news of the
    // arrival.
    take<msg::MapUnitPresendNotify>(lord.teams[0]);
    ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}});
    pass(18);
    const auto arrived = take<msg::MapUnitPresendNotify>(lord.teams[0]);
    ASSERT_FALSE(arrived.empty()) << "the team's arrival";
    EXPECT_EQ(arrived[0].attackers.at(0).guid, lord.uid);

    // Borrows a shadow: a copy of the lord that joins the attackers as a row of its own.
    ASSERT_EQ(ask<msg::Shadow>(lord, 0).result, Success);
    const auto borrowed = take<msg::MapUnitPresendNotify>(lord.teams[0]);
    ASSERT_EQ(borrowed.size(), 1u);
    // Later pushes carry the newcomers and not the whole queue again, so a client has to add them
    // to what it holds.
    ASSERT_EQ(borrowed[0].attackers.size(), 1u) << "only what is new";
    const msg::UnitRow shadow = borrowed[0].attackers[0];
    EXPECT_EQ(std::tuple(shadow.type, shadow.name, shadow.side),
              std::tuple(armykind::Shadow, "云中子龙", MapSide::Shu));
    // The negative guid sets it apart from the lord's own armies, which are named by his positive
    // uid.
    EXPECT_LT(shadow.guid, 0);

    // The fight runs on for two seconds, so that the ally joins it in the middle.
    pass(2);
    const map::CityFight fight = *mapOf(world()).battles.at(Shouchun).fight;
    ASSERT_EQ(ask<msg::MapCitySubscribe>(ally, 0, {Shouchun}).result, Success);
    const auto queues = ally.teams[0].pushes<msg::MapUnitPresendNotify>();
    ASSERT_EQ(queues.size(), 1u);
    // A new follower gets the full queue, the team and its shadow, where the lord got the two one
    // after the other.
    EXPECT_EQ(queues[0].attackers.size(), 2u);
    const auto states = ally.teams[0].pushes<msg::MapUnitStateNotify>();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].rows.at(0).state, MapUnitState::Fighting);
    const auto records = take<msg::MapFightInfoNotify>(ally.teams[0]);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].record.seed, fight.replay.seed);
    // The record tells the late follower how far the fight has got, in milliseconds. Two seconds
    // after the start that is 2000, or the fight's whole length if it was shorter.
    EXPECT_EQ(records[0].record.time,
              std::min<int32_t>(int32_t(world().now() - fight.started) * 1000, fight.outcome.time));

    // The fight's loser leaves both followers' queues.
    pass(int(fight.ends - world().now()) + 1);
    // Either side may lose, so the one to look for is read from the outcome.
    const msg::UnitRow loser = fight.outcome.result == FightInfo::AttackerWon ? fight.defender : fight.attacker;
    // Both have to hear of it, the one who was there from the start and the one who came late.
    for (MapLord* follower : {&lord, &ally}) {
        bool removed = false;
        for (const auto& push : follower->teams[0].pushes<msg::MapUnitStateNotify>())
            for (const auto& row : push.rows)
                removed = removed || (row.guid == loser.guid && row.state == MapUnitState::Removed);
        EXPECT_TRUE(removed);
    }
}

/// His teams came onto the map at level 28 and VIP 1; what raised him since is what the others see of him.
TEST_F(WorldMap, ALordRaisedWhileHisTeamsStandOnTheMapShowsHisNewLevelAndVipWhereverTheMapShowsHim) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    world().runCommand("set demo level 35");
    world().runCommand("set demo vip 8");
    // Works for any row that has a level and a VIP: the queue's, the fight's header and the
    // prison's. The plain ints make the three comparable.
    const auto shown = [](const auto& row) { return std::pair{int(row.level), int(row.vip)}; };
    const std::pair raised{35, 8};

    // The plate that another lord's map draws when it opens.
    auto ally = countryman();
    // The ally's entry may have pushed moves already. They are dropped, so that the plates counted
    // are those of the opening map.
    take<msg::MoveNotify>(ally.teams[0]);
    ally.game.ask<msg::MexpOpen>();
    std::vector<int> plates;
    for (const auto& move : take<msg::MoveNotify>(ally.teams[0]))
        if (ArmyId{move.army}.uid() == lord.uid) plates.push_back(move.vip);
    // Both teams had been on the map before the VIP was raised, so a level copied at their entry
    // would still show 1.
    EXPECT_THAT(plates, ElementsAre(8, 8)) << "both of his teams";

    // His row in a city battle's queue, and the header of the fight that it starts.
    ASSERT_EQ(ask<msg::MapCitySubscribe>(lord, 0, {Shouchun}).result, Success);
    // Empties the connection before the march, so that the first arrival found below is his own.
    take<msg::MapUnitPresendNotify>(lord.teams[0]);
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}}).result, Success);
    take<msg::MapFightInfoNotify>(lord.teams[0]);
    // Three legs to Shouchun, and the fight begins as he arrives. The queue's row and the record's
    // header are read from the same moment, hence pushes first and take last.
    pass(18);
    const auto arrived = lord.teams[0].pushes<msg::MapUnitPresendNotify>();
    ASSERT_FALSE(arrived.empty());
    ASSERT_FALSE(arrived[0].attackers.empty());
    EXPECT_EQ(arrived[0].attackers[0].guid, lord.uid);
    EXPECT_EQ(shown(arrived[0].attackers[0]), raised) << "the queue";
    const auto records = take<msg::MapFightInfoNotify>(lord.teams[0]);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(shown(records[0].record.attacker), raised) << "the fight's header";

    // His cell in the prison of the captors.
    world().runCommand("capture demo 1");
    const auto prisoners = ally.game.ask<msg::PrisonerList>({MapSide::Wei}).prisoners;
    ASSERT_EQ(prisoners.size(), 1u);
    EXPECT_EQ(shown(prisoners[0]), raised) << "the prison cell";
}

/// He holds rank 3 of the palace and a war flag whose lowest rune is at level 7: that is what the others see of him,
/// and the rank goes from his plates when another lord takes it from him.
TEST_F(WorldMap, ALordsPalaceRankAndWarFlagShowWhereverTheMapShowsHim) {
    setClock(9, 30);
    auto lord = enter();
    world().runCommand("palace demo 3");
    world().runCommand("set demo level 30");
    // The first slot takes a rune of damage reduction, the others a rune each of other kinds.
    const std::array<int, RuneSlotCount> kinds{3, 0, 1, 2, 4, 5}, levels{8, 8, 7, 8, 8, 8};
    for (int slot = 0; slot < RuneSlotCount; ++slot) {
        // Looks for a rune of the slot's kind and level, the level being in the table of rune
        // costs. It stays 0 if there is none, which the check after the loop catches.
        int32_t runeId = 0;
        for (const PropRow& row : installedTables()._PropDataManager)
            if (row.subtype == ItemSubtype::FirstRune + kinds.at(size_t(slot)) &&
                installedTables()._runeCostConfig.at(row.id).lv == levels.at(size_t(slot)))
                runeId = row.id;
        ASSERT_NE(runeId, 0) << "slot " << slot;
        // Gives him one piece of the rune found; the mount request names the stack by its server
        // id, so that is looked up next.
        world().runCommand(fmt::format("item demo {} 1", runeId));
        uint32_t stack = 0;
        world().transact([&] {
            // Pieces already in use are passed over, so the stack found is one that can still be
            // mounted.
            for (const auto& [serverId, item] : world().record<LordState>(lord.uid).items)
                if (item.tableId == runeId && !item.used) stack = serverId;
        });
        ASSERT_EQ(lord.game.ask<msg::ZhanqiMountRune>({uint8_t(slot), int32_t(stack)}).result, Success);
    }
    refill(lord);
    // Gathers the pair of palace rank and rune level from the moves of his armies and leaves out
    // the other lords'.
    const auto shown = [&](const std::vector<msg::MoveNotify>& moves) {
        std::vector<std::pair<int, int>> plates;
        for (const auto& move : moves)
            if (ArmyId{move.army}.uid() == lord.uid) plates.emplace_back(move.gz, move.rune);
        return plates;
    };

    // The plates that another lord's map draws when it opens.
    auto ally = countryman();
    take<msg::MoveNotify>(ally.teams[0]);
    ally.game.ask<msg::MexpOpen>();
    // He has two teams on the map, so his pair appears twice: rank 3 and rune level 7.
    EXPECT_THAT(shown(take<msg::MoveNotify>(ally.teams[0])), ElementsAre(std::pair{3, 7}, std::pair{3, 7}))
        << "both of his teams";

    // The ally takes his rank; his next march tells the others that he holds none.
    world().runCommand("palace ally 3");
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong}}).result, Success);
    // The ranks count from 0, so PalaceRankCount is the first number that is none and stands for
    // no rank. The flag's level is unchanged.
    EXPECT_THAT(shown(take<msg::MoveNotify>(ally.teams[0])), ElementsAre(std::pair{int(PalaceRankCount), 7}));

    // His cell in the prison of the captors.
    world().runCommand("palace demo 0");
    // The ally holds rank 3 by now, so he is given rank 0 before the capture, and the cell shows
    // 0.
    world().runCommand("capture demo 1");
    const auto prisoners = ally.game.ask<msg::PrisonerList>({MapSide::Wei}).prisoners;
    ASSERT_EQ(prisoners.size(), 1u);
    EXPECT_EQ(prisoners[0].offical, 0) << "the prison cell";
}

TEST_F(WorldMap, ADuelTakesAWaitingOpponentAndEndsOnceItsReplayHasRunForBothSides) {
    // Two guards: while the first fights the city's battle the second waits, and a duel needs such
    // a waiting opponent.
    world().settings.merge("[map]\ngarrison = 2");
    setClock(9, 30);
    auto lord = enter();
    // Both teams set out in the same second and arrive together. The first takes up the city's
    // fight, which leaves the second free for a duel.
    for (const int team : {0, 1}) {
        refill(lord, team);
        ASSERT_EQ(ask<msg::MapMove>(lord, team, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}}).result, Success);
    }
    EXPECT_EQ(ask<msg::MapPvp>(lord, 0).result, GX_EFAIL) << "on the road";
    pass(18);
    EXPECT_EQ(ask<msg::MapPvp>(lord, 0).result, GX_EAGAIN) << "in the city's fight";
    // There is no duel of the second team yet, so there is nothing to watch.
    EXPECT_EQ(ask<msg::MapPvpWatch>(lord, 1).result, GX_ENOTEXIST);
    take<msg::MapPvpBeginNotify>(lord.teams[1]);
    ASSERT_EQ(ask<msg::MapPvp>(lord, 1).result, Success);
    const auto begins = take<msg::MapPvpBeginNotify>(lord.teams[1]);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].attacker.guid, ArmyId::of(lord.uid, 1).value);
    EXPECT_EQ(begins[0].defender.type, armykind::NamedHero) << "the guard who is not fighting";
    // A team has one duel at a time; the running one answers a further request.
    EXPECT_EQ(ask<msg::MapPvp>(lord, 1).result, GX_EAGAIN);

    // Copied while it runs, as the checks need its outcome and length after it has ended.
    const map::Duel duel = mapOf(world()).duels.at(ArmyId::of(lord.uid, 1).value);
    // Three seconds lie between the duel's start and the watch, so the two possible ends differ by
    // three seconds.
    pass(3);
    ASSERT_EQ(ask<msg::MapPvpWatch>(lord, 1).result, Success);
    const auto records = take<msg::ChallengeFightInfoNotify>(lord.teams[1]);
    ASSERT_EQ(records.size(), 1u);
    // The record is turned for the viewer: the lord stands as the attacker on the left.
    const FightInfo seen = records[0].recordFor(lord.uid);
    EXPECT_EQ(seen.attacker.uid, lord.uid) << "the viewer on the left";
    const FightInfo replayed = fight::CalculateFightInfo(installedTables(), seen);
    EXPECT_EQ(replayed.result, duel.outcome.result);
    EXPECT_EQ(replayed.attacker, duel.outcome.attacker);
    // The other side's view has the two swapped, so a duel won by the lord reads there as won by
    // the defender.
    const FightInfo mirrored = fight::CalculateFightInfo(installedTables(), records[0].recordFor(seen.defender.uid));
    EXPECT_EQ(mirrored.result == FightInfo::DefenderWon, duel.won) << "both views see one winner";

    // The end waits for the length of the fight from the watch, the later of the two.
    pass(int(duel.length) - 1);
    // Counted from the start the length has passed by now, but from the watch one second is
    // missing. No end yet shows that the watch counts.
    EXPECT_THAT(take<msg::MapPvpEndNotify>(lord.teams[1]), IsEmpty());
    pass(1);
    const auto ends = take<msg::MapPvpEndNotify>(lord.teams[1]);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].result, duel.won ? 1 : 0);
    // The winner stays in the city. The loser is sent home and has no soldiers left.
    if (duel.won) {
        EXPECT_EQ(recordOf(lord).cities[1], Shouchun);
    } else {
        EXPECT_EQ(recordOf(lord).cities[1], ShuHome);
        EXPECT_EQ(recordOf(lord).soldiers[1], 0);
    }
}

TEST_F(WorldMap, InWarTimeAMarchStopsAtAnotherSidesCityAndLeavesItOnlyByADashOrARetreat) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    // The route names four legs, but the third city belongs to Wei, and the march ends there.
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun, Xuchang}}).result, Success);
    take<msg::MapCityPresendNotify>(lord.teams[0]);
    // Up to the 17th second no city changes; in the 18th he arrives and the city is told with the
    // state 1, fought over.
    pass(17);
    EXPECT_THAT(take<msg::MapCityPresendNotify>(lord.teams[0]), IsEmpty());
    pass(1);
    EXPECT_EQ(lord.teams[0].pushes<msg::MapCityEnterNotify>().at(0).city, Shouchun);
    EXPECT_THAT(take<msg::MapCityPresendNotify>(lord.teams[0]).at(0).cities,
                ElementsAre(msg::CityRow{Shouchun, MapSide::Wei, 1}));

    // One guard against one team, counted by country.
    auto brief = lord.game.ask<msg::VsBrief>({Shouchun});
    EXPECT_THAT(brief.defenders, ElementsAre(msg::BriefRow{MapSide::Wei, 1}));
    EXPECT_THAT(brief.attackers, ElementsAre(msg::BriefRow{MapSide::Shu, 1}));
    EXPECT_TRUE(lord.game.ask<msg::VsBrief>({Luoyang}).defenders.empty());

    // Moves of one step from where the team stands. The kind decides what is allowed: in a siege a
    // plain march is refused.
    const auto move = [&](MapMoveType type, int32_t city) { return ask<msg::MapMove>(lord, 0, {type, {city}}).result; };
    EXPECT_EQ(move(MapMoveType::Go, Hanzhong), GX_EFAIL);
    EXPECT_EQ(move(MapMoveType::Dash, Xuchang), GX_EFAIL) << "outnumbered";
    EXPECT_EQ(move(MapMoveType::Dash, Luoyang), GX_EPARAM) << "no road";
    // A borrowed shadow adds one to the attackers' count, which the brief then shows as 2.
    EXPECT_EQ(ask<msg::Shadow>(lord, 0).result, Success);
    brief = lord.game.ask<msg::VsBrief>({Shouchun});
    EXPECT_THAT(brief.attackers, ElementsAre(msg::BriefRow{MapSide::Shu, 2}));
    // A dash goes to a city that is fought for and a retreat to one of his own. Each is refused
    // where the other would be allowed.
    EXPECT_EQ(move(MapMoveType::Dash, Hanzhong), GX_EFAIL) << "an own city at peace";
    EXPECT_EQ(move(MapMoveType::Retreat, Xuchang), GX_EFAIL);
    // The first three borrows are free; then the price grows by a step every five.
    const auto gold = [&] { return Lord({world(), lord.uid}).value(G_VALUE_MONEY); };
    // With the count at 8, five borrows lie behind the three free ones. The price has therefore
    // risen by one step: 20 + 100 = 120.
    world().runCommand("set demo 20 8");
    const int32_t before = gold();
    EXPECT_EQ(ask<msg::Shadow>(lord, 0).result, Success);
    EXPECT_EQ(before - gold(), 20 + 100);
    // Two shadows stand with him now against the one guard, and the dash that failed before goes
    // through.
    EXPECT_EQ(move(MapMoveType::Dash, Xuchang), Success);
    pass(6);
    EXPECT_EQ(take<msg::MapCityEnterNotify>(lord.teams[0]).at(0).city, Xuchang);
    EXPECT_EQ(move(MapMoveType::Retreat, Shouchun), GX_EFAIL) << "not an own city";

    // When war time ends the attackers go home and every city is at peace.
    take<msg::MapCityPresendNotify>(lord.teams[0]);
    setClock(11);
    // At eleven the war ends and he is put back at Shu's home. No seconds pass for the way, as the
    // clock only jumped.
    EXPECT_EQ(lord.teams[0].pushes<msg::MapCityEnterNotify>().at(0).city, ShuHome);
    EXPECT_EQ(recordOf(lord).cities[0], ShuHome);
    EXPECT_THAT(take<msg::MapCityPresendNotify>(lord.teams[0]).at(0).cities,
                ElementsAre(msg::CityRow{Xuchang, MapSide::Wei, 0}));
    // The shadows belong to the war's battles and don't outlast them.
    EXPECT_TRUE(mapOf(world()).borrowed.empty());
}

// The free refills are used before the recruit orders, and a request that fills nothing costs
// neither.
TEST_F(WorldMap, ARefillFillsTheTeamForAFreeRefillOrARecruitOrder) {
    setClock(8, 30);
    auto lord = enter();
    const auto refills = [&] { return Lord({world(), lord.uid}).value(G_VALUE_SUPPLEMENT); };
    const auto orders = [&] { return Lord({world(), lord.uid}).count(30021); };
    world().runCommand("set demo 19 1");
    world().runCommand("item demo 30021 1");
    // Uses the one free refill. The team then has its four blocks of 40.
    EXPECT_EQ(ask<msg::Supplement>(lord, 0).soldiers, 160);
    EXPECT_EQ(ask<msg::Supplement>(lord, 0).soldiers, 160) << "a full team costs nothing";
    // No free refill is left and the order is still there, so the free one went first.
    EXPECT_EQ(std::pair(refills(), orders()), std::pair(0, int64_t{1}));
    EXPECT_EQ(ask<msg::Supplement>(lord, 1).soldiers, 80);
    // With no free refill left, the second team's 80 soldiers cost the order.
    EXPECT_EQ(orders(), 0);
    recordOf(lord).soldiers[1] = 0;
    // Neither a refill nor an order is left, so the emptied team stays empty.
    EXPECT_EQ(ask<msg::Supplement>(lord, 1).result, GX_EFAIL);
    EXPECT_EQ(ask<msg::Supplement>(lord, 2).result, GX_ENOTEXIST);

    // A full team that is given a larger formation fills up for nothing.
    world().transact([&] { Lord({world(), lord.uid}).state().formations[0].slots.push_back({5487, 10201, 1, 1}); });
    world().runCommand("item demo 30021 1");
    // The fifth block adds 40 soldiers to the 160. The order given just before is still there
    // afterwards.
    EXPECT_EQ(ask<msg::Supplement>(lord, 0).soldiers, 200);
    EXPECT_EQ(orders(), 1);

    // Two come back at every full hour, up to the day's allowance.
    pass(30 * 60);
    // From half past eight to nine o'clock: one full hour struck, so two came back.
    EXPECT_EQ(refills(), 2);
    pass(5 * Hour);
    // Five more hours would make twelve in all, but the count stops at the day's allowance from
    // the settings.
    EXPECT_EQ(refills(), world().settings.section("lords").integer("dailyRefills"));
}

TEST_F(WorldMap, AwardsComeAtTheirHoursTheLastSixAreKeptAndEachPaysOnce) {
    // One second before the award of eleven o'clock, so that the next second brings it.
    setClock(10, 59, 59);
    world().runCommand("research demo 27 0"); // the cities' supplies as they are without research
    auto lord = enter();
    take<msg::MapAwardNotify>(lord.teams[0]);
    pass(1);
    // The row's four numbers: the kind, the three cities that Shu holds, not yet taken, and the
    // time at which it came.
    ASSERT_THAT(take<msg::MapAwardNotify>(lord.teams[0]).at(0).awards,
                ElementsAre(msg::AwardRow{1, 3, 0, int32_t(Midnight) + 11 * Hour}));
    // The jump goes to nine in the evening of the second day. Five awards fell due on the way, at
    // three a day, and each is told in a push of its own.
    setClock(24 + 21, 0, 1);
    EXPECT_EQ(recordOf(lord).awards.size(), 6u);
    EXPECT_EQ(take<msg::MapAwardNotify>(lord.teams[0]).size(), 5u) << "each alone";
    // The eleven o'clock award of the third day is the seventh. Six are kept, so the oldest is
    // dropped and the second of the first day moves to the front.
    setClock(48 + 11);
    auto& awards = recordOf(lord).awards;
    ASSERT_EQ(awards.size(), 6u);
    EXPECT_EQ(awards.front().type, 2) << "the first has gone";
    EXPECT_EQ(awards.back().type, 1);

    const auto copper = [&] { return Lord({world(), lord.uid}).count(CurrencyItemId::Copper); };
    const int64_t before = copper();
    // Counted from the oldest kept: index 4 is the second day's award of nine in the evening, and
    // index 5 the newest.
    EXPECT_EQ(lord.game.ask<msg::MapAward>({4}).result, Success);
    // Three cities and the level of 28 go into it: 3 * 2 * 78 * 3 = 1404 copper.
    EXPECT_EQ(copper() - before, 3 * 2 * (28 + 50) * 3) << "three cities at 21 o'clock";
    EXPECT_EQ(lord.game.ask<msg::MapAward>({4}).result, GX_EDUP);
    // Six awards have the indices 0 to 5.
    EXPECT_EQ(lord.game.ask<msg::MapAward>({6}).result, GX_EPARAM);
    EXPECT_EQ(copper() - before, 3 * 2 * (28 + 50) * 3);
}

TEST_F(WorldMap, AnEventIsHandedInOnceInItsCityAndAWarTimeOneOnlyAtWar) {
    setClock(8);
    auto lord = enter();
    auto other = countryman();
    // Placed by hand, so that the test knows the guids, the cities and the kinds: the first two at
    // the home where the team stands, the third in Chengdu.
    world().transact([&] {
        auto& events = mapOf(world()).events;
        const int64_t ends = world().now() + 2 * Hour;
        // The two numbers after the guid are the event's kind and its row in the table. This one
        // is of kind 1, which can be handed in at peace, and pays as row 2.
        events[20001] = {{20001, 1, 2, 360, ShuHome, MapSide::Shu}, ends};
        // Of kind 2, which is taken in war time only.
        events[20002] = {{20002, 2, 1, 360, ShuHome, MapSide::Shu}, ends};
        events[20003] = {{20003, 1, 1, 360, Chengdu, MapSide::Shu}, ends};
    });
    refill(lord);
    const auto copper = [&] { return Lord({world(), lord.uid}).count(CurrencyItemId::Copper); };
    const int64_t before = copper();
    EXPECT_EQ(ask<msg::MapSubmitEvent>(lord, 0, {20001}).result, Success);
    EXPECT_EQ(copper() - before, 20000) << "row 2's award";
    // The other lord hears the event removed, as it is gone for everyone and not just for the one
    // who handed it in.
    EXPECT_THAT(take<msg::MapEventDelNotify>(other.teams[0]),
                ElementsAre(testing::Field(&msg::MapEventDelNotify::guid, 20001)));
    // The event no longer exists, so a repeat finds nothing and is not answered as a duplicate.
    EXPECT_EQ(ask<msg::MapSubmitEvent>(lord, 0, {20001}).result, GX_ENOTEXIST);
    EXPECT_EQ(ask<msg::MapSubmitEvent>(lord, 0, {20002}).result, GX_EFAIL) << "at peace";
    EXPECT_EQ(ask<msg::MapSubmitEvent>(lord, 0, {20003}).result, GX_EFAIL) << "in another city";
    setClock(9);
    // At nine the war begins and the same event is accepted. The second team may hand it in since
    // it stands in the same city.
    EXPECT_EQ(ask<msg::MapSubmitEvent>(lord, 1, {20002}).result, Success) << "at war, by the second team";
}

TEST_F(WorldMap, TheConsolePutsAnEventOfAKindInACityForEveryoneAndRefusesWhatCannotBe) {
    setClock(8);
    auto lord = enter();
    // The numbers are the kind, the row of the table and the city.
    EXPECT_THAT(world().runCommand("event 2 1 530017"), HasSubstr("put"));
    const auto added = take<msg::MapAddEventNotify>(lord.teams[0]);
    ASSERT_EQ(added.size(), 1u);
    const msg::MapEventRow& event = added[0].event;
    // The side is not part of the command: the event takes that of the city's holder.
    EXPECT_EQ(std::tuple(event.type, event.typeId, event.cityId, event.side), std::tuple(2, 1, Chengdu, MapSide::Shu));
    EXPECT_TRUE(mapOf(world()).events.contains(event.guid));
    // In order: a kind that is not put this way, a row that doesn't exist, a rear base, an unknown
    // city, a city that holds an event already, and a line cut short.
    for (const char* line :
         {"event 3 1 500078", "event 1 99 500078", "event 1 1 500009", "event 1 1 42", "event 1 1 530017", "event 1"})
        EXPECT_THROW(world().runCommand(line), engine::Error) << line;
    // The refused lines left nothing behind.
    EXPECT_EQ(mapOf(world()).events.size(), 1u);
}

TEST_F(WorldMap, AConveneCostsAsTheRankSaysAndAnAnswerPutsTheTeamThereAtOnce) {
    setClock(9, 30);
    auto lord = enter();
    auto ally = countryman();
    refill(lord);
    // The team stands at home, and a call needs a battle to call to.
    EXPECT_EQ(ask<msg::MapConvene>(lord, 0).result, GX_EFAIL) << "no battle at the rear base";
    ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}});
    pass(18);
    const auto gold = [&] { return Lord({world(), lord.uid}).value(G_VALUE_MONEY); };
    const int32_t before = gold();
    EXPECT_EQ(ask<msg::MapConvene>(lord, 0).result, Success);
    EXPECT_EQ(ask<msg::MapConvene>(lord, 0).result, Success);
    // The first call cost 300 and the second 600, so the price rises with each call of the day.
    EXPECT_EQ(before - gold(), 300 + 600);
    const auto calls = take<msg::MapConveneNotify>(ally.teams[0]);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::tuple(calls[0].issuer, calls[0].city, calls[0].name), std::tuple(lord.uid, Shouchun, "云中子龙"));
    // The caller gets no push of his own call.
    EXPECT_TRUE(lord.teams[0].pushes<msg::MapConveneNotify>().empty());

    // It is his other team that answers here. A call can't be used to bring one's own teams over.
    EXPECT_EQ(ask<msg::MapResponseConvent>(lord, 1, {calls[0].conveneId}).result, GX_EFAIL) << "his own call";
    const auto answer = ask<msg::MapResponseConvent>(ally, 0, {calls[0].conveneId});
    EXPECT_EQ(answer.result, Success);
    // One arrival and no march: the team stands in Shouchun in the moment of its answer.
    EXPECT_THAT(take<msg::MapCityEnterNotify>(ally.teams[0]),
                ElementsAre(testing::Field(&msg::MapCityEnterNotify::city, Shouchun)));
    EXPECT_THAT(lord.game.ask<msg::VsBrief>({Shouchun}).attackers, ElementsAre(msg::BriefRow{MapSide::Shu, 2}));

    // The king calls three times a day for nothing.
    world().runCommand("palace ally 0");
    const auto allysGold = [&] { return Lord({world(), ally.uid}).value(G_VALUE_MONEY); };
    const int32_t kingsGold = allysGold();
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(ask<msg::MapConvene>(ally, 0).result, Success) << "call " << call;
    EXPECT_EQ(allysGold(), kingsGold);

    pass(300);
    // The second call was still unanswered, so it is its age that refuses it and not an earlier
    // answer.
    EXPECT_EQ(ask<msg::MapResponseConvent>(ally, 0, {calls[1].conveneId}).result, GX_ENOTEXIST) << "after 300 s";
}

TEST_F(WorldMap, AConveneAnswerIsNoWayOutOfAPrisonNorOfABattle) {
    setClock(9, 30);
    auto lord = enter();
    auto ally = countryman();
    registerPastTutorial("comrade", 0);
    auto comrade = enter("comrade");
    refill(lord);
    refill(ally);
    // Shouchun and Luoyang are both three legs away, so at 18 seconds the two teams stand in two
    // different sieges.
    ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}});
    ask<msg::MapMove>(ally, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Luoyang}});
    pass(18);
    ASSERT_EQ(ask<msg::MapConvene>(lord, 0).result, Success);
    const auto calls = take<msg::MapConveneNotify>(ally.teams[0]);
    ASSERT_EQ(calls.size(), 1u);

    world().runCommand("capture comrade 0");
    EXPECT_EQ(ask<msg::MapResponseConvent>(comrade, 0, {calls[0].conveneId}).result, GX_EFAIL) << "in prison";
    // The refused answer moved nothing: the prisoner's team is still at its home.
    EXPECT_EQ(mapOf(world()).armies.at(ArmyId::of(comrade.uid, 0).value).place(), ShuHome);
    // Luoyang is neutral and at war, so a team that has arrived there is in a battle and can't
    // leave it by an answer.
    EXPECT_EQ(ask<msg::MapResponseConvent>(ally, 0, {calls[0].conveneId}).result, GX_EFAIL) << "besieging Luoyang";
    ASSERT_EQ(ask<msg::MapMove>(ally, 0, {MapMoveType::Retreat, {Hanzhong}}).result, Success);
    // One leg back to Hanzhong, an own city at peace. The call itself is still valid, so what
    // changed the answer is that the team is free.
    pass(6);
    EXPECT_EQ(ask<msg::MapResponseConvent>(ally, 0, {calls[0].conveneId}).result, Success) << "out of the battle";
    EXPECT_EQ(mapOf(world()).armies.at(ArmyId::of(ally.uid, 0).value).place(), Shouchun);
}

TEST_F(WorldMap, BotsAnswerALordsConveneAsFarAsTheSettingsSayAndTheConsoleSendsThemToBesiege) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}});
    pass(18);
    // Puts a bot into a city. Its next move of its own is an hour off, so a change of place comes
    // from the convene or the console.
    const auto bot = [&](int32_t uid, MapSide side, int32_t city) {
        map::Army army{.id = ArmyId::of(uid, 0), .bot = true, .name = fmt::format("bot{}", uid), .side = side};
        army.city = army.lastOwnCity = city;
        army.nextBotMove = world().now() + 3600;
        mapOf(world()).armies[army.id.value] = army;
    };
    for (const int32_t uid : {95'000'001, 95'000'002, 95'000'003})
        bot(uid, MapSide::Shu, Chengdu);
    bot(95'000'004, MapSide::Wei, Xuchang);
    // Counts the bots of both sides in a city, so the numbers below mix Shu's and Wei's.
    const auto standing = [&](int32_t city) {
        int count = 0;
        for (const auto& [id, army] : mapOf(world()).armies)
            count += army.bot && army.city == city;
        return count;
    };

    ASSERT_EQ(ask<msg::MapConvene>(lord, 0).result, Success);
    // Three Shu bots waited in Chengdu and two of them came; the third stays.
    EXPECT_EQ(standing(Shouchun), 2) << "the settings' two answers";
    EXPECT_EQ(standing(Chengdu), 1);
    EXPECT_THAT(world().runCommand("attack 530017 1"), HasSubstr("1 bots of side 1 besiege city 530017"));
    // The one Shu bot left over and the Wei bot that the command sent.
    EXPECT_EQ(standing(Chengdu), 2);
    EXPECT_ANY_THROW(world().runCommand("attack 530017 0")) << "the holder does not besiege itself";

    // The war on a country calls the convenes off, and nobody convenes while it runs.
    ASSERT_FALSE(mapOf(world()).convenes.empty());
    // The call made above still stood, as its 300 seconds have not run out. The war on the country
    // ends it.
    world().runCommand("event siege 1060125");
    pass(1);
    EXPECT_THAT(mapOf(world()).convenes, IsEmpty());
    EXPECT_EQ(ask<msg::MapConvene>(lord, 0).result, GX_EFAIL);
    EXPECT_THAT(mapOf(world()).convenes, IsEmpty());
}

TEST_F(WorldMap, AHandedCityIsHeldByBotsWithItsGarrisonSpentUntilTheBandEndsAndItsBeatenHoldersLeaveIt) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    for (const int32_t uid : {95'000'001, 95'000'002, 95'000'003}) {
        map::Army army{.id = ArmyId::of(uid, 0), .bot = true, .name = fmt::format("bot{}", uid), .side = MapSide::Wei};
        army.city = army.lastOwnCity = Xuchang;
        // Their next move is due in five seconds. If they still stand in the city after two
        // minutes, then something holds them there, and not a lack of orders.
        army.nextBotMove = world().now() + 5;
        mapOf(world()).armies[army.id.value] = army;
    }
    // Bots on the road are left out, since a marching army is not standing in the city it left.
    const auto standing = [&](int32_t city) {
        int count = 0;
        for (const auto& [id, army] : mapOf(world()).armies)
            count += army.bot && !army.marching() && army.city == city;
        return count;
    };
    // Refused, like the three lines below it: the home of a country, the side that holds the city
    // already, a side that doesn't exist and a negative number of bots.
    EXPECT_ANY_THROW(world().runCommand("hand 500009 1")) << "a rear base";
    EXPECT_ANY_THROW(world().runCommand("hand 500078 0")) << "its own holder";
    EXPECT_ANY_THROW(world().runCommand("hand 500078 3"));
    EXPECT_ANY_THROW(world().runCommand("hand 500078 1 -1"));
    take<msg::MapCityPresendNotify>(lord.teams[0]);

    EXPECT_THAT(world().runCommand("hand 500078 1 2"), HasSubstr("2 bots hold it"));
    EXPECT_EQ(landOf(world()).holder(Hanzhong), MapSide::Wei);
    EXPECT_EQ(standing(Hanzhong), 2);
    // The city was taken by force, so its garrison is spent, and the two bots are its whole
    // defence.
    EXPECT_EQ(map::garrisonLeft(world(), Hanzhong), 0) << "beaten in the conquest";
    const auto told = take<msg::MapCityPresendNotify>(lord.teams[0]);
    ASSERT_EQ(told.size(), 1u);
    // The city is told with its new holder and the state 0, as nobody fights for it yet.
    EXPECT_THAT(told[0].cities, ElementsAre(msg::CityRow{Hanzhong, MapSide::Wei, 0}));
    pass(120);
    EXPECT_EQ(standing(Hanzhong), 2) << "its holders stay while the war lasts";

    // The lord's team beats them one by one; each goes to its rear base, not back into the city it lost.
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong}}).result, Success);
    // Two legs to Hanzhong, with a second more for the battle to open.
    pass(2 * map::LegSeconds + 1);
    ASSERT_TRUE(mapOf(world()).battles.contains(Hanzhong));
    for (int second = 0; second < 600 && mapOf(world()).battles.contains(Hanzhong); ++second)
        pass(1);
    pass(1);
    EXPECT_FALSE(mapOf(world()).battles.contains(Hanzhong));
    EXPECT_EQ(standing(Hanzhong), 0);
    const auto settlements = take<msg::MapFightSettlementNotify>(lord.teams[0]);
    ASSERT_EQ(settlements.size(), 1u);
    EXPECT_EQ(landOf(world()).holder(Hanzhong), MapSide::Shu) << "the defence emptied by the lord's first team";
    EXPECT_EQ(recordOf(lord).cities[0], Hanzhong);
    // One fight against each of the two bots. A garrison that still stood would have made it
    // three.
    EXPECT_EQ(settlements[0].attacks, 2);
    // The beaten bots went to Wei's home. Back in Hanzhong they would have filled the defence
    // again and the siege would not have ended.
    EXPECT_EQ(standing(WeiHome), 2) << "free or in prison";

    // The next band's garrison stands again.
    setClock(11, 0, 1);
    // One second after the end of the war the garrison is back at its full number.
    EXPECT_EQ(map::garrisonLeft(world(), Hanzhong), map::garrisonOf(world(), Hanzhong));
}

TEST_F(WorldMap, TwoTeamsOfALordInOneCityBattleGetHimOneSettlementOfBothTheirFights) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord, 0);
    refill(lord, 1);
    for (const int32_t uid : {95'000'001, 95'000'002, 95'000'003}) {
        map::Army army{.id = ArmyId::of(uid, 0), .bot = true, .name = fmt::format("bot{}", uid), .side = MapSide::Wei};
        army.city = army.lastOwnCity = Xuchang;
        army.nextBotMove = world().now() + 3600;
        mapOf(world()).armies[army.id.value] = army;
    }
    ASSERT_THAT(world().runCommand("hand 500078 1 3"), HasSubstr("3 bots hold it"));
    // The second team goes first, the first a second later; both stand in the siege.
    ASSERT_EQ(ask<msg::MapMove>(lord, 1, {MapMoveType::Go, {Chengdu, Hanzhong}}).result, Success);
    // The teams set out a second apart, so the second one opens the siege and the first joins it.
    pass(1);
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong}}).result, Success);
    pass(2 * map::LegSeconds + 1);
    ASSERT_TRUE(mapOf(world()).battles.contains(Hanzhong));
    std::set<std::pair<int64_t, int32_t>> fights; // when each of the lord's fights began, and which team fought it
    for (int second = 0; second < 900 && mapOf(world()).battles.contains(Hanzhong); ++second) {
        // Looks at the running fight once a second. A fight lasts at least one second, so none is
        // missed, and the set counts one that is seen several times just once.
        if (const auto& fight = mapOf(world()).battles.at(Hanzhong).fight)
            for (const int32_t guid : {fight->attacker.guid, fight->defender.guid})
                if (ArmyId{guid}.uid() == lord.uid) fights.insert({fight->started, guid});
        pass(1);
    }
    ASSERT_FALSE(mapOf(world()).battles.contains(Hanzhong));
    std::set<int32_t> teams;
    for (const auto& [started, guid] : fights)
        teams.insert(guid);
    // The test means something only if both teams fought, so that is made sure of first.
    ASSERT_EQ(teams.size(), 2u) << "both teams fought";
    const auto fought = int32_t(fights.size());
    // The client keeps one settlement at a time: two in one moment would show only the later.
    const auto settlements = take<msg::MapFightSettlementNotify>(lord.teams[0]);
    ASSERT_EQ(settlements.size(), 1u);
    // Equal to the number of fights seen for the two teams together, so neither team's part is
    // left out.
    EXPECT_EQ(settlements[0].attacks, fought);
    EXPECT_EQ(settlements[0].defences, 0);
    // He had no merit before this battle, so the settlement has to carry the day's whole total.
    EXPECT_EQ(settlements[0].merit, Lord({world(), lord.uid}).value(G_VALUE_MEXP));
}

TEST_F(WorldMap, AFogZoneIsFoughtInTurnAndALossLeavesItsArmyWeakerAndTheTeamEmpty) {
    setClock(16);
    auto lord = countryman();
    refill(lord);
    // An army that nobody has fought is at its full strength.
    EXPECT_EQ(ask<msg::FogShow>(lord, 0, {1}).percent, 100);
    EXPECT_EQ(ask<msg::FogShow>(lord, 0, {16}).result, GX_EPARAM);
    EXPECT_EQ(ask<msg::FogBegin>(lord, 0, {2}).result, GX_EFAIL) << "not yet open";
    // The ally has heroes in his first formation only, so his second team is not on the map.
    EXPECT_NE(ask<msg::FogBegin>(lord, 1, {1}).result, Success) << "a team that is not on the map";
    take<msg::FogNotify>(lord.teams[0]);

    const auto reply = ask<msg::FogBegin>(lord, 0, {1});
    ASSERT_EQ(reply.result, Success);
    // Read with pushes, since the take on the next line drops the rest of what the reply brought.
    const auto fog = lord.teams[0].pushes<msg::FogNotify>();
    const auto records = take<msg::FogFightInfoNotify>(lord.teams[0]);
    ASSERT_EQ(records.size(), 1u);
    const FightInfo replayed = fight::CalculateFightInfo(installedTables(), records[0].record);
    // The fight is over as soon as it is asked for; the reply already says who won, and the record
    // has to agree with it.
    EXPECT_EQ(replayed.result == FightInfo::AttackerWon, reply.win == 1) << "the client sees the fight settled";
    // The camp's army is no lord's: neither the VIP nor the portrait of the bot whose army it borrows.
    const FightSide& camp = records[0].record.defender;
    EXPECT_EQ(std::tuple(camp.uid, camp.vip, camp.side, camp.headid), std::tuple(0, 0, int(MapSide::Neutral), 0))
        << "no lord leads the fog";
    ASSERT_EQ(fog.size(), 1u);
    // Either side may win. After a win the zone is cleared and can't be fought again.
    if (reply.win == 1) {
        EXPECT_TRUE(fog[0].cleared(1));
        EXPECT_GT(recordOf(lord).soldiers[0], 0);
        EXPECT_EQ(ask<msg::FogBegin>(lord, 0, {1}).result, GX_EFAIL) << "cleared";
    } else {
        EXPECT_FALSE(fog[0].cleared(1));
        EXPECT_GE(reply.percent, 1);
        EXPECT_LE(reply.percent, 100);
        // The strength left to the fog's army is kept, so the next team meets it weakened.
        EXPECT_EQ(ask<msg::FogShow>(lord, 0, {1}).percent, reply.percent);
        EXPECT_EQ(recordOf(lord).soldiers[0], 0);
        EXPECT_EQ(ask<msg::FogBegin>(lord, 0, {1}).result, GX_EFAIL) << "an empty team";
    }
}

TEST_F(WorldMap, UprisingsComeInWarTimeAndTheirFightHoldsTheCityAndPaysOnAWin) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    pass(2);
    // A reference into the map, so it follows the events as they come and go. The iterator found
    // below is used just before the fight, which may erase its entry.
    auto& events = mapOf(world()).events;
    const auto uprising = std::ranges::find_if(events, [](const auto& entry) { return entry.second.row.type == 6; });
    ASSERT_NE(uprising, events.end());
    EXPECT_TRUE(std::ranges::any_of(events, [](const auto& entry) { return entry.second.row.type == 13; }));
    // The low numbers are left unused, so a new event has to get a guid above 10002.
    EXPECT_GT(uprising->first, 10002) << "the first guids stay free";
    const int32_t guid = uprising->first;
    // The uprising is moved to the team, which saves the march. The guid was copied first, as the
    // event may be gone after the fight.
    uprising->second.row.cityId = ShuHome; // where the team stands
    // The request names a city: in Luoyang the team doesn't stand, and in its own city there is an
    // uprising and no star.
    EXPECT_EQ(ask<msg::YellowBegin>(lord, 0, {Luoyang}).result, WarRefused);
    EXPECT_EQ(ask<msg::BossStarBegin>(lord, 0, {ShuHome}).result, WarRefused) << "an uprising, not a star";
    take<msg::PeaceStateFight>(lord.teams[0]);

    const auto reply = ask<msg::YellowBegin>(lord, 0, {ShuHome});
    ASSERT_EQ(reply.result, Success);
    const auto held = lord.teams[0].pushes<msg::PeaceStateFight>();
    const auto records = take<msg::YellowBandFightInfo>(lord.teams[0]);
    ASSERT_EQ(records.size(), 1u);
    // The reply's win and the fight computed from the record have to name the same winner.
    EXPECT_EQ(fight::CalculateFightInfo(installedTables(), records[0].record).result == FightInfo::AttackerWon,
              reply.win == 1);
    const FightSide& rebels = records[0].record.defender;
    EXPECT_EQ(std::tuple(rebels.uid, rebels.vip, rebels.side, rebels.headid),
              std::tuple(0, 0, int(MapSide::YellowTurbans), 0))
        << "no lord leads the rebels";
    ASSERT_EQ(held.size(), 1u);
    EXPECT_THAT(held[0].cities, ElementsAre(msg::PeaceFightRow{ShuHome, PeaceFight::Uprising}));
    // After a loss the event stays for others to try.
    EXPECT_EQ(events.contains(guid), reply.win == 0) << "a win ends the event";
    // The city stays held while the fight's replay runs, even if the event itself has ended.
    EXPECT_EQ(ask<msg::YellowBegin>(lord, 0, {ShuHome}).result, WarRefused) << "the city is held";

    // The fight's frames run at 30 a second, rounded up: 301 frames take 11 seconds. The 90
    // seconds on top are for the city to be let go.
    pass(int((records[0].record.frames + 29) / 30) + 90);
    EXPECT_TRUE(mapOf(world()).eventFights.empty());
    setClock(11);
    EXPECT_FALSE(std::ranges::any_of(events, [](const auto& entry) { return entry.second.row.type == 6; }))
        << "gone at peace";
}

TEST_F(WorldMap, AMapThatComesBackIsToldWhichCitiesAreHeldByAnEventFightAndSoForgetsTheFightsThatEndedMeanwhile) {
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    pass(2);
    auto& events = mapOf(world()).events;
    const auto uprising = std::ranges::find_if(events, [](const auto& entry) { return entry.second.row.type == 6; });
    ASSERT_NE(uprising, events.end());
    // Moved to the team's city, so that the fight can begin without a march.
    uprising->second.row.cityId = ShuHome;
    const auto reply = ask<msg::YellowBegin>(lord, 0, {ShuHome});
    ASSERT_EQ(reply.result, Success);
    // Kept so that the test can wait out the length of the fight.
    const int64_t frames = take<msg::YellowBandFightInfo>(lord.teams[0]).at(0).record.frames;

    // The first team's connection is made again, as a reconnection does: with the event list, the held cities.
    const auto relink = [&] {
        // The same army and session key on a new connection. It returns each list of held cities
        // that the login brought, so the checks see how many came and what they held.
        test::Visitor again = connect(Role::Map);
        EXPECT_EQ(again.ask<msg::MapLogin>({ArmyId::of(lord.uid, 0), lord.sessionKey}).result, Success);
        std::vector<int32_t> ids;
        for (const auto& frame : again.frames())
            ids.push_back(frame.id);
        // If an id is missing, find gives the end: without the list of held cities this comparison
        // would hold, which is why the lists themselves are checked too.
        EXPECT_LT(std::ranges::find(ids, PacketDefine_MapEventNotify), std::ranges::find(ids, PeaceStateFight))
            << "the held cities come after the event list, and an open map draws both afresh on them";
        std::vector<std::vector<msg::PeaceFightRow>> told;
        for (const auto& push : again.pushes<msg::PeaceStateFight>())
            told.push_back(push.cities);
        return told;
    };
    EXPECT_THAT(relink(), ElementsAre(ElementsAre(msg::PeaceFightRow{ShuHome, PeaceFight::Uprising})))
        << "still fought";
    // Five seconds past the end of the fight, and the city is free again.
    pass(int((frames + 29) / 30) + 5);
    ASSERT_TRUE(mapOf(world()).eventFights.empty());
    // One list, and an empty one. Sending nothing would leave a map that was away with the held
    // city it still remembers.
    EXPECT_THAT(relink(), ElementsAre(IsEmpty())) << "the fight ended while the map was away";
}

TEST_F(WorldMap, TheWorldBossIsForetoldFoughtByTeamsThatReachItAndRewardsItsRanksOnce) {
    // One hit point, so the team's first fight is also the last.
    world().settings.merge("[war]\nbossHp = 1");
    setClock(16);
    auto lord = enter();
    refill(lord);
    take<msg::PredictionNotify>(lord.teams[0]);
    EXPECT_THAT(world().runCommand("event boss"), HasSubstr("60 s"));
    EXPECT_THAT(take<msg::PredictionNotify>(lord.teams[0]), ElementsAre(msg::PredictionNotify{1, 1, 60}));
    // The boss is foretold but not there yet, so a flight finds nothing to go to.
    EXPECT_EQ(ask<msg::MapTeleport>(lord, 0, {Luoyang}).result, GX_ENOTEXIST) << "not yet come";
    pass(60);
    // The last number is the boss's health, 1 by the setting above.
    EXPECT_THAT(lord.teams[0].pushes<msg::BossStateNotify>(), ElementsAre(msg::BossStateNotify{1, 1, 1}));
    const auto added = take<msg::MapAddEventNotify>(lord.teams[0]);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].event.typeId, 14);
    EXPECT_EQ(added[0].event.cityId, Luoyang);

    const auto gold = [&] { return Lord({world(), lord.uid}).value(G_VALUE_MONEY); };
    const int32_t before = gold();
    // A flight leads to the boss's city and to no other.
    EXPECT_EQ(ask<msg::MapTeleport>(lord, 0, {Chengdu}).result, GX_EPARAM);
    EXPECT_EQ(ask<msg::MapTeleport>(lord, 1, {Luoyang}).result, GX_EFAIL) << "a team without soldiers, for nothing";
    // The buff raises his attack by 20 and costs 50 gold.
    EXPECT_EQ(ask<msg::BossAttackBuff>(lord, 0).buff, 20);
    EXPECT_EQ(ask<msg::MapTeleport>(lord, 0, {Luoyang}).result, Success);
    // 50 for the buff and 100 for the flight. The two refused flights cost nothing.
    EXPECT_EQ(before - gold(), 50 + 100);
    const auto shown = ask<msg::BossShow>(lord, 0);
    EXPECT_EQ(shown.buff, 20);
    EXPECT_EQ(shown.teleports, 1);
    take<msg::MapFightInfoNotify>(lord.teams[0]);

    // Found there at the next second, the team fights at the one after, once its view is open.
    pass(1);
    EXPECT_TRUE(lord.teams[0].pushes<msg::BossFightEndNotify>().empty()) << "not in the second it came";
    pass(1);
    // Six kinds are read from one moment. The first five use pushes, which leaves the rest in
    // place; the take comes last.
    const auto ends = lord.teams[0].pushes<msg::BossFightEndNotify>();
    const auto lists = lord.teams[0].pushes<msg::BossDmgListNotify>();
    const auto deaths = lord.teams[0].pushes<msg::BossDieNotify>();
    const auto tops = lord.teams[0].pushes<msg::BossMaxDmgNotify>();
    const auto soldiers = lord.teams[0].pushes<msg::PeopleNotify>();
    const auto records = take<msg::MapFightInfoNotify>(lord.teams[0]);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    // The damage counts up to the health that was left, which was one point, however hard the
    // blow.
    EXPECT_EQ(ends[0].damage, 1);
    EXPECT_EQ(ends[0].kind, 1) << "the killing blow";
    EXPECT_EQ(ends[0].teleports, 1);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_THAT(lists[0].rows,
                ElementsAre(msg::BossDamageRow{ArmyId::of(lord.uid, 0).value, MapSide::Shu, "云中子龙", 1}));
    EXPECT_EQ(deaths.size(), 1u);
    // The broadcasts of the killing blow and of the top damage name the lord with his VIP level, as his plate does.
    ASSERT_EQ(tops.size(), 1u);
    ASSERT_FALSE(deaths.empty());
    EXPECT_EQ(std::tuple(deaths[0].name, deaths[0].vip), std::tuple("云中子龙", 1));
    EXPECT_EQ(std::tuple(tops[0].damage, tops[0].name, tops[0].vip), std::tuple(1, "云中子龙", 1));
    // Even the team that felled the boss goes home, and its soldiers are spent.
    EXPECT_EQ(recordOf(lord).cities[0], ShuHome) << "the team goes home";
    ASSERT_FALSE(soldiers.empty()) << "its soldiers spent, as its card tells";
    EXPECT_EQ(soldiers.back().current, 0);
    // The client's replay ends as the server's did, with damage dealt.
    const FightInfo& record = records[0].record;
    // The boss is no lord: it has no VIP and no lord's portrait of the bot whose army it leads.
    EXPECT_EQ(std::tuple(record.defender.uid, record.defender.vip, record.defender.name, record.defender.side,
                         record.defender.headid),
              std::tuple(0, 0, "魔王", int(MapSide::Demons), 0));
    const FightInfo replayed = fight::CalculateFightInfo(installedTables(), record);
    EXPECT_EQ(replayed.result, record.result);
    // The boss is the defender. If the replay has it win, its hit points are what the survivors
    // have left; if it lost, none are left.
    const double left = replayed.result == FightInfo::DefenderWon ? replayed.defender.totalHp() : 0;
    EXPECT_GT(record.defender.totalHp() - left, 0);
    EXPECT_EQ(ask<msg::MapTeleport>(lord, 0, {Luoyang}).result, msg::MapTeleport::BossFallen) << "dead";
    // A buff refused tells the one the lord has, and costs nothing.
    const auto refused = ask<msg::BossAttackBuff>(lord, 0);
    EXPECT_EQ(std::tuple(refused.result, int(refused.buff)), std::tuple(msg::BossAttackBuff::BossFallen, 20));
    // Still just the first buff and the first flight: neither refusal took gold.
    EXPECT_EQ(before - gold(), 50 + 100);

    const auto award = ask<msg::BossRankAward>(lord, 0);
    ASSERT_EQ(award.result, Success);
    EXPECT_EQ(award.items.size(), 2u) << "the first rank's item and copper";
    EXPECT_EQ(ask<msg::BossRankAward>(lord, 0).result, GX_EDUP);
    // The taken award is remembered and shown, so that the client can grey it out.
    EXPECT_EQ(ask<msg::BossShow>(lord, 0).rewardTaken, 1);
}

TEST_F(WorldMap, BotsStrikeTheWorldBossAtTheLordsLevelSoThatItOutlivesItsFirstMinutes) {
    // The shipped health and pace, and bots far above the lord, who is of level 28.
    world().settings.merge("[war]\nbossHp = 500000\nbotBossSeconds = 15");
    setClock(20);
    const auto bot = [&](int32_t uid, int16_t level) {
        // The bots are of level 60 and 90, far above the lord's 28. The test is about them not
        // striking with that strength.
        map::Army army{.id = ArmyId::of(uid, 0), .bot = true, .name = fmt::format("bot{}", level), .level = level};
        army.city = army.lastOwnCity = Chengdu;
        army.nextBotMove = world().now() + 10 * Hour;
        mapOf(world()).armies[army.id.value] = army;
    };
    bot(95'000'001, 60);
    bot(95'000'002, 90);
    world().runCommand("event boss");
    pass(60);
    // Five minutes with the boss on the map and nobody there to see it.
    pass(5 * 60);
    auto lord = enter();
    // Demo enters after those minutes and finds an empty damage list.
    EXPECT_EQ(ask<msg::BossDmgRank>(lord, 0).rows.size(), 0u) << "no lord on the map, no bot strikes";

    // A minute of the bots' strikes, at the lord's level: they hurt the boss, and leave most of it to the lords.
    pass(60);
    const auto states = lord.teams[0].pushes<msg::BossStateNotify>();
    ASSERT_GE(states.size(), 2u) << "the bots struck";
    EXPECT_LT(states.back().hp, 500000);
    // A minute at one blow every 15 seconds. Together these blows must take less than half of the
    // 500000.
    EXPECT_GT(states.back().hp, 500000 / 2) << "the boss lives";
    // Both bots have struck, and each has a row of its own.
    EXPECT_EQ(ask<msg::BossDmgRank>(lord, 0).rows.size(), 2u);
}

// Among the map's 300 bots the boss is struck once every `botBossSeconds`, never more often, whichever bot strikes;
// it falls to their blows alone, which add up to its health, at that pace.
TEST_F(WorldMap, AmongThreeHundredBotsTheBossIsStruckOnceEveryTheirSecondsTillItFalls) {
    world().settings.merge("[war]\nbossHp = 500000\nbotBossSeconds = 15");
    setClock(20);
    auto lord = enter();
    // The console's war and its 300 bots fill the map, so that many of them could strike in the
    // same second.
    world().runCommand("war on");
    world().runCommand("bots 300");
    world().runCommand("event boss");
    pass(60);
    ASSERT_FALSE(take<msg::BossStateNotify>(lord.teams[0]).empty()) << "the boss has come";
    const int64_t came = world().now();
    std::vector<int64_t> strikes;
    int32_t hp = 500000;
    // At most twenty minutes, so that a boss that doesn't fall ends in a failure and not in an
    // endless test.
    while (take<msg::BossDieNotify>(lord.teams[0]).empty() && world().now() < came + 20 * 60) {
        pass(1);
        const auto states = take<msg::BossStateNotify>(lord.teams[0]);
        if (states.empty()) continue;
        // Each blow sends the boss's new state, so two states in one second would be two blows.
        ASSERT_EQ(states.size(), 1u) << "one blow in second " << world().now() - came;
        EXPECT_LT(states[0].hp, hp);
        hp = states[0].hp;
        strikes.push_back(world().now());
    }
    ASSERT_EQ(hp, 0) << "the boss fell within twenty minutes";
    // Compares each blow with the one before it, so the loop starts at the second.
    for (size_t blow = 1; blow < strikes.size(); ++blow)
        EXPECT_EQ(strikes[blow] - strikes[blow - 1], 15) << "blow " << blow;
    int64_t dealt = 0;
    for (const auto& row : ask<msg::BossDmgRank>(lord, 0).rows)
        dealt += row.damage;
    // Exactly the boss's health: the last blow counts just what was left, not its full force.
    EXPECT_EQ(dealt, 500000);
    EXPECT_GE(strikes.size(), 4u) << "no blow of a bot at the lord's level takes most of the boss";
}

// A lord's team that has flown to the boss and waited its second for its fight gets it before the bots of that second
// strike: their blow does not take from him the fight he paid for.
TEST_F(WorldMap, ALordWhoWaitsInTheBossesCityFightsBeforeTheBotsOfThatSecond) {
    auto lord = bossOfOneBlowWithABotInItsWay();
    ASSERT_EQ(ask<msg::MapTeleport>(lord, 0, {Luoyang}).result, Success);
    pass(1);
    // A team that has come to the boss is seen there first and fights a second later.
    ASSERT_TRUE(lord.teams[0].pushes<msg::BossFightEndNotify>().empty()) << "it waits its second";
    // Set between the two seconds, so that the bot and the team are both due in the next one. The
    // order within that second is what the test is about.
    world().settings.merge("[war]\nbotBossSeconds = 1");
    pass(1);
    const auto ends = lord.teams[0].pushes<msg::BossFightEndNotify>();
    ASSERT_EQ(ends.size(), 1u) << "the lord's fight came";
    // One point of damage and the killing blow, both for the lord.
    EXPECT_EQ(std::tuple(ends[0].damage, int(ends[0].kind)), std::tuple(1, 1)) << "and felled the boss";
    const auto deaths = lord.teams[0].pushes<msg::BossDieNotify>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].name, "云中子龙");
}

// A team that flew to the boss and finds it felled before its own fight has flown for nothing: the gold and the
// flight go back to its lord, and his client hears the gold. A flight that got its fight is paid.
TEST_F(WorldMap, AFlightToTheBossThatFallsBeforeTheTeamsFightIsPaidBack) {
    auto lord = bossOfOneBlowWithABotInItsWay();
    const auto gold = [&] { return Lord({world(), lord.uid}).value(G_VALUE_MONEY); };
    // The wheel's counter of spent gold goes up with a flight and has to come down again with a
    // refund.
    const auto spentForTheWheel = [&] { return Lord({world(), lord.uid}).value(G_VALUE_DIALCONSUM); };
    const int32_t before = gold();
    const int32_t spentBefore = spentForTheWheel();
    ASSERT_EQ(ask<msg::MapTeleport>(lord, 0, {Luoyang}).result, Success);
    ASSERT_EQ(before - gold(), 100);
    ASSERT_EQ(spentForTheWheel() - spentBefore, 100) << "the wheels turn and count the flight";
    ASSERT_EQ(ask<msg::BossShow>(lord, 0).teleports, 1);
    // Empties the game connection, so that a gold value heard later belongs to the refund and not
    // to the payment.
    lord.game.send("");
    // The bot strikes in the second the team is first found there, before its fight.
    world().settings.merge("[war]\nbotBossSeconds = 1");
    // The first second after the flight: the team would fight in the next one, but the bot strikes
    // now.
    pass(1);
    ASSERT_EQ(lord.teams[0].pushes<msg::BossDieNotify>().size(), 1u) << "the bot felled it";
    EXPECT_TRUE(lord.teams[0].pushes<msg::BossFightEndNotify>().empty()) << "no fight of the team's";
    EXPECT_EQ(gold(), before) << "the flight paid back";
    std::optional<int32_t> heard;
    // The last gold value in the pushes is kept, as that is what the client ends up showing.
    for (const auto& push : lord.game.pushes<msg::ValueNotify>())
        for (const auto& [type, value] : push.entries)
            if (type == G_VALUE_MONEY) heard = value;
    EXPECT_EQ(heard, before) << "and the client told";
    EXPECT_EQ(ask<msg::BossShow>(lord, 0).teleports, 0) << "the flight is not counted";
    EXPECT_EQ(spentForTheWheel(), spentBefore) << "nor is its gold, as spent";
    // More seconds go by, in which a second refund would show.
    pass(5);
    EXPECT_EQ(gold(), before) << "once";
}

// The console holds the boss's fights and has a bot fell it, so that the fall between a flight and its fight can be
// played in order: the held team waits, the bot's blow fells the boss, and the flight is paid back.
TEST_F(WorldMap, TheConsoleHoldsTheBossesFightsAndABotFellsItBetweenAFlightAndItsFight) {
    auto lord = bossOfOneBlowWithABotInItsWay();
    const auto gold = [&] { return Lord({world(), lord.uid}).value(G_VALUE_MONEY); };
    const int32_t before = gold();
    // Without the hold the team would fight in the second after its arrival. Five seconds go by
    // here and it still waits.
    world().runCommand("boss hold");
    ASSERT_EQ(ask<msg::MapTeleport>(lord, 0, {Luoyang}).result, Success);
    pass(5);
    EXPECT_TRUE(lord.teams[0].pushes<msg::BossFightEndNotify>().empty()) << "the team waits";
    EXPECT_EQ(before - gold(), 100);
    // The command has a bot strike the last blow at once, without the clock moving.
    EXPECT_THAT(world().runCommand("boss fall"), HasSubstr("falls to bot"));
    const auto deaths = lord.teams[0].pushes<msg::BossDieNotify>();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].name, "bot");
    EXPECT_TRUE(lord.teams[0].pushes<msg::BossFightEndNotify>().empty());
    EXPECT_EQ(gold(), before) << "the flight paid back";
    EXPECT_EQ(ask<msg::BossShow>(lord, 0).teleports, 0);
    // The fallen boss can't be felled again, so the command throws and no second refund can come
    // from it.
    EXPECT_ANY_THROW(world().runCommand("boss fall")) << "a fallen boss falls once";
}

// A boss started again from the console, or by the day's schedule, while a flight waits for its fight ends that boss
// without a fall: the flight is paid back as on the fall, once, and a team that walked out gets nothing back; the
// boss before leaves the map.
TEST_F(WorldMap, AFlightThatWaitsWhenTheBossIsStartedAgainIsPaidBack) {
    auto lord = bossOfOneBlowWithABotInItsWay();
    // The second team needs soldiers for its flight, as a team without any is refused.
    refill(lord, 1);
    const auto gold = [&] { return Lord({world(), lord.uid}).value(G_VALUE_MONEY); };
    const auto spentForTheWheel = [&] { return Lord({world(), lord.uid}).value(G_VALUE_DIALCONSUM); };
    const int32_t before = gold();
    const int32_t spentBefore = spentForTheWheel();
    ASSERT_EQ(ask<msg::MapTeleport>(lord, 0, {Luoyang}).result, Success);
    ASSERT_EQ(ask<msg::MapTeleport>(lord, 1, {Luoyang}).result, Success);
    // Two flights at 100 gold each, both still waiting for their fight.
    ASSERT_EQ(before - gold(), 200);
    // The second team leaves the boss's city before the boss is started again: the player's choice.
    ASSERT_EQ(ask<msg::MapMove>(lord, 1, {MapMoveType::Retreat, {Hanzhong}}).result, Success);
    lord.game.send("");
    take<msg::MapEventDelNotify>(lord.teams[0]);
    // Notes the guid of the living boss, so that the test can tell the old event from that of the
    // next boss.
    std::vector<int32_t> bossEvents;
    for (const auto& [guid, event] : mapOf(world()).events)
        if (event.row.typeId == MapEventRow::LivingBoss) bossEvents.push_back(guid);
    ASSERT_EQ(bossEvents.size(), 1u);
    world().runCommand("event boss");
    // The event goes at the new start and not a minute later when the next boss comes, so two
    // bosses never stand side by side.
    EXPECT_FALSE(mapOf(world()).events.contains(bossEvents[0])) << "the boss before leaves the map";
    const auto deleted = take<msg::MapEventDelNotify>(lord.teams[0]);
    ASSERT_EQ(deleted.size(), 1u) << "and the client told";
    EXPECT_EQ(deleted[0].guid, bossEvents[0]);
    // Of the 200 gold paid, 100 come back. The second team left by its lord's choice, and its
    // flight is lost.
    EXPECT_EQ(gold(), before - 100) << "the waiting flight paid back, the one that walked out not";
    EXPECT_EQ(spentForTheWheel(), spentBefore + 100) << "the gold paid back is not counted as spent";
    std::optional<int32_t> heard;
    for (const auto& push : lord.game.pushes<msg::ValueNotify>())
        for (const auto& [type, value] : push.entries)
            if (type == G_VALUE_MONEY) heard = value;
    EXPECT_EQ(heard, before - 100) << "and the client told";
    // Starting the boss once more finds no flight waiting, so nothing more is paid back.
    world().runCommand("event boss");
    EXPECT_EQ(gold(), before - 100) << "once";
    // The boss that comes again takes the first price for the first flight.
    pass(60);
    // With the new boss the count of flights starts at zero, for the flight that was not paid back
    // as well.
    EXPECT_EQ(ask<msg::BossShow>(lord, 1).teleports, 0);
    const int32_t again = gold();
    ASSERT_EQ(ask<msg::MapTeleport>(lord, 1, {Luoyang}).result, Success);
    EXPECT_EQ(again - gold(), 100);
}

TEST_F(WorldMap, APrisonerCannotMoveIsHitByTheCaptorsAndBuysHimselfOutAtTheServersPrice) {
    setClock(16);
    auto lord = enter();
    refill(lord);
    world().runCommand("capture demo 0");
    // The term is half an hour, and the push names the country that holds him.
    EXPECT_THAT(take<msg::PrisonNotify>(lord.teams[0]), ElementsAre(msg::PrisonNotify{1800, MapSide::Wei}));
    EXPECT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu}}).result, GX_EFAIL);
    // The prison holds one team. The lord's others go on as before.
    EXPECT_EQ(ask<msg::MapMove>(lord, 1, {MapMoveType::Go, {Chengdu}}).result, Success) << "another team";
    // Nor does a prisoner take soldiers, nor spend a refill on it: a peer that asks is refused as the map's buttons
    // are.
    const auto refills = [&] { return Lord({world(), lord.uid}).value(G_VALUE_SUPPLEMENT); };
    // Emptied first, so that the refusal can't be put down to a team that is full already.
    recordOf(lord).soldiers[0] = 0;
    const int32_t refillsBefore = refills();
    EXPECT_EQ(ask<msg::Supplement>(lord, 0).result, GX_EFAIL);
    EXPECT_EQ(recordOf(lord).soldiers[0], 0);
    EXPECT_EQ(refills(), refillsBefore);
    recordOf(lord).soldiers[1] = 0;
    EXPECT_EQ(ask<msg::Supplement>(lord, 1).soldiers, 80) << "another team";
    const auto prisoners = lord.game.ask<msg::PrisonerList>({MapSide::Wei}).prisoners;
    ASSERT_EQ(prisoners.size(), 1u);
    // The cell names the army. For the first team that is the lord's uid.
    EXPECT_EQ(prisoners[0].army, lord.uid);
    EXPECT_EQ(prisoners[0].seconds, 1800);
    // The list is that of the captors: his own country's prison is empty.
    EXPECT_THAT(lord.game.ask<msg::PrisonerList>({MapSide::Shu}).prisoners, IsEmpty());

    // A lord of the captors hits him with an item, which is used up and pays its copper.
    registerLord("foe", 1);
    auto foe = enter("foe");
    world().runCommand("item foe 30027 1");
    uint32_t stack = 0;
    // Looks up the server id of the stack, because the hit names the item to use by that id.
    world().transact([&] {
        for (const auto& [id, item] : Lord({world(), foe.uid}).state().items)
            if (item.tableId == 30027) stack = id;
    });
    ASSERT_NE(stack, 0u);
    // A lord can't be hit by his own country, and so not by himself either.
    EXPECT_EQ(lord.game.ask<msg::JyHit>({lord.uid, int32_t(stack)}).result, GX_EFAIL) << "not of the captors";
    EXPECT_EQ(foe.game.ask<msg::JyHit>({lord.uid, int32_t(stack) + 1}).result, GX_EPARAM) << "no such stack";
    // One hit adds 300 seconds to the 1800.
    EXPECT_EQ(foe.game.ask<msg::JyHit>({lord.uid, int32_t(stack)}).seconds, 2100);
    // The item is gone, so its stack is as unknown as the one that never existed.
    EXPECT_EQ(foe.game.ask<msg::JyHit>({lord.uid, int32_t(stack)}).result, GX_EPARAM) << "used up";
    EXPECT_EQ(take<msg::PrisonNotify>(lord.teams[0]).back().seconds, 2100);

    // An offer below a gold for each ten seconds is refused with the time left; the price itself frees him.
    const auto gold = [&] { return Lord({world(), lord.uid}).value(G_VALUE_MONEY); };
    const int32_t before = gold();
    // The price is one gold for each ten seconds: 2100 seconds cost 210, and 209 falls one short.
    const auto refused = ask<msg::JyOut>(lord, 0, {209});
    EXPECT_EQ(refused.result, GX_EFAIL);
    EXPECT_EQ(refused.seconds, 2100);
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(ask<msg::JyOut>(lord, 1, {500}).result, GX_ENOTEXIST) << "a free team";
    const auto freed = ask<msg::JyOut>(lord, 0, {210});
    EXPECT_EQ(freed.result, Success);
    EXPECT_EQ(freed.seconds, 0);
    EXPECT_EQ(before - gold(), 210);
    // A term of 0 is how a release is told, with the captors' side still named.
    EXPECT_THAT(take<msg::PrisonNotify>(lord.teams[0]), ElementsAre(msg::PrisonNotify{0, MapSide::Wei}));
    EXPECT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu}}).result, Success);

    // The price that his screen asked is what he pays, though the term ran on while he made up his mind.
    world().runCommand("capture demo 1");
    // His second team, which has no figure chosen, stands in its cell as the first hero of its formation.
    const auto second = lord.game.ask<msg::PrisonerList>({MapSide::Wei}).prisoners;
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].army, ArmyId::of(lord.uid, 1).value);
    EXPECT_EQ(second[0].appearance, 5642);
    // 1775 seconds are left, which would cost 178. He offers the 180 that his screen showed, and
    // 180 is what he pays.
    pass(25);
    const int32_t asked = gold();
    EXPECT_EQ(ask<msg::JyOut>(lord, 1, {180}).result, Success) << "the price of 1800 seconds, with 1775 left";
    EXPECT_EQ(asked - gold(), 180);
    world().runCommand(fmt::format("set demo gold {}", 100));
    world().runCommand("capture demo 1");
    // The offer is high enough, but he holds 100 gold. The refusal takes none of it.
    EXPECT_EQ(ask<msg::JyOut>(lord, 1, {180}).result, GX_EFAIL) << "more than he has";
    EXPECT_EQ(gold(), 100);

    // A term that runs out is a release too.
    pass(6);
    world().runCommand("capture demo 0");
    take<msg::PrisonNotify>(lord.teams[0]);
    // The whole term passes one second at a time, and its end is told like a release that was
    // bought.
    pass(1800);
    EXPECT_THAT(take<msg::PrisonNotify>(lord.teams[0]), ElementsAre(msg::PrisonNotify{0, MapSide::Wei}));
    // He had marched to Chengdu before the capture; the capture put his team back at the home.
    EXPECT_EQ(recordOf(lord).cities[0], ShuHome);
}

/// The console's capture is what a lost battle's is: the team hears its ranks emptied, its return to its camp and its
/// term, in that order.
TEST_F(WorldMap, ATeamTakenByTheConsoleHearsWhatOneTakenInABattleHears) {
    // A beaten team is certain to be taken, so the first half of the test doesn't hang on chance.
    world().settings.merge("[war]\ncaptureChance = 100");
    setClock(9, 30);
    auto lord = enter();
    refill(lord);
    refill(lord, 1);
    // Keeps just the three kinds of push that a capture consists of, in their order of arrival.
    const auto heard = [&](test::Visitor& team) {
        std::vector<int32_t> ids;
        for (const auto& frame : team.frames())
            if (frame.id == PacketDefine_PeopleNotify || frame.id == Prison_Notify ||
                frame.id == PacketDefine_MapCityEnterNotify)
                ids.push_back(frame.id);
        return ids;
    };
    const std::vector<int32_t> taken = {PacketDefine_PeopleNotify, PacketDefine_MapCityEnterNotify, Prison_Notify};

    // With a soldier left the first team falls to Shouchun's guard, and Wei takes it.
    recordOf(lord).soldiers[0] = 1;
    ASSERT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu, Hanzhong, Shouchun}}).result, Success);
    // Waits until the team stands in Shouchun, then drops the push of that arrival, which would
    // otherwise be mixed with the return to its camp.
    for (int second = 0; second < 300 && recordOf(lord).cities[0] != Shouchun; ++second)
        pass(1);
    lord.teams[0].send("");
    // Then waits until it is beaten and taken.
    for (int second = 0; second < 300 && !map::imprisoned(world(), ArmyId::of(lord.uid, 0)); ++second)
        pass(1);
    ASSERT_TRUE(map::imprisoned(world(), ArmyId::of(lord.uid, 0))) << "beaten and taken";
    EXPECT_THAT(heard(lord.teams[0]), ElementsAreArray(taken)) << "beaten";
    EXPECT_THAT(lord.teams[0].pushes<msg::PeopleNotify>(), ElementsAre(msg::PeopleNotify{0, 160}));

    // The second team, full, is taken by the console.
    lord.teams[1].send("");
    // The team is full and at home, so its emptied ranks and its return come from the capture
    // itself.
    world().runCommand("capture demo 1");
    EXPECT_THAT(heard(lord.teams[1]), ElementsAreArray(taken)) << "by the console";
    EXPECT_THAT(lord.teams[1].pushes<msg::PeopleNotify>(), ElementsAre(msg::PeopleNotify{0, 80}));
    EXPECT_EQ(recordOf(lord).soldiers[1], 0);
    for (const int team : {0, 1})
        EXPECT_EQ(recordOf(lord).cities[size_t(team)], ShuHome) << "team " << team << " at its camp";
}

TEST_F(WorldMap, ARestartKeepsEveryPrisonTerm) {
    const test::TempFolder home;
    // Starts a world on the same folder, so the second call finds what the first one kept. The
    // land is set again each time, as it is not part of what a restart brings back here.
    const auto start = [&] {
        restartIn(home.path());
        useSmallLand();
        // Set back to false before the update, so that the world puts its bots in place as it
        // would on a normal start.
        mapOf(world()).botsPlaced = false;
        world().update();
    };
    const auto prisons = [&](MapLord& lord) {
        std::vector<std::vector<msg::Prisoner>> all;
        // In the order of the sides' numbers, so index 1 is Wei's prison and index 2 Wu's.
        for (const MapSide side : {MapSide::Shu, MapSide::Wei, MapSide::Wu})
            all.push_back(lord.game.ask<msg::PrisonerList>({side}).prisoners);
        return all;
    };
    start();
    setClock(16);
    auto lord = enter();
    refill(lord, 1);
    world().runCommand("capture demo 1");
    // Puts two more prisoners into Wu's prison, so that more than the lord's own term has to
    // survive.
    world().runCommand("jail 2 2");
    pass(100);
    const auto before = prisons(lord);
    ASSERT_EQ(before[1].size(), 1u);
    EXPECT_EQ(before[1][0].army, ArmyId::of(lord.uid, 1).value);
    // 100 of the 1800 seconds have passed.
    EXPECT_EQ(before[1][0].seconds, 1700);
    EXPECT_EQ(before[2].size(), 2u);

    start();
    auto back = enter();
    // A client that has just started hears the term as its team's map connection logs in.
    EXPECT_THAT(take<msg::PrisonNotify>(back.teams[1]), ElementsAre(msg::PrisonNotify{1700, MapSide::Wei}));
    EXPECT_THAT(take<msg::PrisonNotify>(back.teams[0]), IsEmpty());
    // The same prisoners with the same seconds left: the restart neither freed anyone nor began a
    // term anew.
    EXPECT_EQ(prisons(back), before);
    EXPECT_EQ(ask<msg::MapMove>(back, 1, {MapMoveType::Go, {Chengdu}}).result, GX_EFAIL) << "still in prison";
    // The rest of the old term, to the second, sets him free in the new world.
    pass(1700);
    EXPECT_THAT(take<msg::PrisonNotify>(back.teams[1]), ElementsAre(msg::PrisonNotify{0, MapSide::Wei}));
    EXPECT_EQ(ask<msg::MapMove>(back, 1, {MapMoveType::Go, {Chengdu}}).result, Success);
}

TEST_F(WorldMap, TheConsoleClearsFogZonesAndTheSeedClearsTheCountrysFirstOnes) {
    setClock(8);
    auto lord = enter();
    // The zones as the seed left them, to compare with after the command.
    const auto seeded = take<msg::FogNotify>(lord.teams[0]).at(0);
    world().runCommand("fog demo 3 5");
    const auto fog = take<msg::FogNotify>(lord.teams[0]).at(0);
    // The command adds zones 3 and 5 and leaves the seeded ones cleared.
    for (int zone = 1; zone <= FogZoneCount; ++zone)
        EXPECT_EQ(fog.cleared(zone), seeded.cleared(zone) || zone == 3 || zone == 5) << zone;
    // Zone 16 lies past the last one, and the line below it names no zone at all.
    EXPECT_THROW(world().runCommand("fog demo 16"), engine::Error);
    EXPECT_THROW(world().runCommand("fog demo"), engine::Error);
    int cleared = 0;
    for (int zone = 1; zone <= FogZoneCount; ++zone)
        cleared += seeded.cleared(zone);
    EXPECT_EQ(cleared, 2) << "the seed's first two";

    // Shu opens from the zone of its capital.
    const TableDataManager& tables = installedTables();
    int capitalZone = 0;
    // Looks for the zone whose fog covers Chengdu, Shu's capital, by the first of the zone's fog
    // ids. It stays 0 if none does.
    for (const FogMapRow& zone : tables._fogMapDataManager)
        for (const FogRow& row : tables._fogDataManager.at(zone.fogIds[0]))
            if (row.cityid == Chengdu) capitalZone = zone.id;
    EXPECT_TRUE(seeded.cleared(capitalZone)) << capitalZone;
}

TEST_F(WorldMap, BotsMarchInTheirOwnLandAtPeace) {
    // The update that setClock makes places the bots, ten for each country.
    mapOf(world()).botsPlaced = false;
    setClock(16);
    std::map<MapSide, int> sides;
    for (const auto& [id, army] : mapOf(world()).armies)
        if (army.bot) ++sides[army.side];
    EXPECT_THAT(sides,
                ElementsAre(std::pair(MapSide::Shu, 10), std::pair(MapSide::Wei, 10), std::pair(MapSide::Wu, 10)));

    auto lord = enter();
    take<msg::MoveNotify>(lord.teams[0]);
    lord.game.ask<msg::MexpOpen>();
    // The thirty bots and demo's own two teams.
    EXPECT_EQ(take<msg::MoveNotify>(lord.teams[0]).size(), 30u + 2);
    int moves = 0;
    for (int second = 0; second < 120; ++second) {
        pass(1);
        for (const auto& move : take<msg::MoveNotify>(lord.teams[0])) {
            ++moves;
            // The city that a bot marches to belongs to its own side, so at peace the bots don't
            // cross a border.
            EXPECT_EQ(map::landOf(world()).holder(move.to), move.side) << move.army;
        }
    }
    // At least one move per bot on average, so the check inside the loop had something to look at.
    EXPECT_GE(moves, 30);
}

TEST_F(WorldMap, ARestartFindsTheBotsWhereTheyStood) {
    const test::TempFolder home;
    // The world keeps its state in this folder, which the second start reads again.
    restartIn(home.path());
    useSmallLand();
    mapOf(world()).botsPlaced = false;
    setClock(16);
    std::map<int32_t, int32_t> before;
    for (auto& [id, army] : mapOf(world()).armies) {
        // Each bot moves to the other city of its country that it does not stand in, where nothing placed it.
        const std::vector<int32_t> own = army.side == MapSide::Shu   ? std::vector<int32_t>{Chengdu, Hanzhong}
                                         : army.side == MapSide::Wei ? std::vector<int32_t>{Shouchun, Xuchang}
                                                                     : std::vector<int32_t>{Jianye};
        // Picks the other of the two cities. Wu has just Jianye in the list, so its bots end up
        // there in any case.
        army.city = own.back() == army.city ? own.front() : own.back();
        // No move falls due within the test, so a place that differs afterwards was lost in the
        // restart.
        army.nextBotMove = world().now() + Hour;
        before[id] = army.city;
    }
    ASSERT_EQ(before.size(), 30u);
    pass(60);

    restartIn(home.path());
    useSmallLand();
    mapOf(world()).botsPlaced = false;
    // The first update of the new world puts the bots on the map. Bots placed afresh would stand
    // elsewhere and fail the comparison.
    pass(1);
    std::map<int32_t, int32_t> after;
    for (const auto& [id, army] : mapOf(world()).armies)
        after[id] = army.city;
    EXPECT_EQ(after, before);
}

/// The generated land, its bots and a lord through a war: nothing may fail, and every march keeps to the roads.
class RealMap : public WorldMap {
protected:
    // The base class has put in the small land by now. Clearing the map's state takes it out
    // again, and the world makes its own land when it is next needed.
    RealMap() { mapOf(world()) = {}; }

    bool atWar(int32_t city) { return map::cityAtWar(world(), city); }
};

TEST_F(RealMap, AWarOnTheGeneratedLandKeepsToTheRoads) {
    setClock(8, 50);
    auto lord = enter();
    lord.game.ask<msg::MexpOpen>();
    refill(lord);
    // A reference to the live land, so the holders read in the loop are those of the moment.
    const map::Land& land = map::landOf(world());
    EXPECT_EQ(land.cities.size(), 254u);
    EXPECT_EQ(ask<msg::MapMove>(lord, 0, {MapMoveType::Go, {Chengdu}}).result, Success);
    std::set<int32_t> callers;
    // From 8:50 to 11:10: the whole war from nine to eleven with ten minutes of peace before it
    // and after it.
    for (int second = 0; second < 2 * Hour + 20 * 60; ++second) {
        pass(1);
        for (const auto& call : lord.teams[0].pushes<msg::MapConveneNotify>()) {
            // A call leads to a city that another side holds and that is being fought for in this
            // very second.
            EXPECT_EQ(land.holder(call.city) != MapSide::Shu && atWar(call.city), true) << call.city;
            callers.insert(call.issuer);
        }
        for (const auto& move : take<msg::MoveNotify>(lord.teams[0]))
            EXPECT_TRUE(move.from == move.to || land.hasRoad(move.from, move.to)) << move.from << "-" << move.to;
    }
    EXPECT_FALSE(callers.empty()) << "Shu's bots call their countrymen to the enemy's cities";
    EXPECT_EQ(recordOf(lord).cities[0], Chengdu);
    // Once the war is over no army is left in a foreign city, whoever won there.
    for (const auto& [id, army] : mapOf(world()).armies)
        EXPECT_EQ(land.holder(army.place()), army.side) << "after the war, " << id;
}

// The war's timed events

/// The events of one kind, by city.
std::map<int32_t, msg::MapEventRow> eventsOfKind(World& world, int32_t kind) {
    // Copies of the rows, keyed by city, so they can still be compared after the events themselves
    // have ended.
    std::map<int32_t, msg::MapEventRow> found;
    for (const auto& [guid, event] : mapOf(world).events)
        if (event.row.type == kind) found[event.row.cityId] = event.row;
    return found;
}

TEST_F(WorldMap, TheTreasureHourGivesEachCityToItsHolderWhoseCountryClaimsOnce) {
    setClock(12);
    auto lord = enter();
    registerLord("wei", 1);
    auto rival = enter("wei");
    EXPECT_THAT(world().runCommand("event treasure"), HasSubstr("begins"));
    const auto running = eventsOfKind(world(), 3);
    // Luoyang and Shouchun.
    ASSERT_EQ(running.size(), 2u) << "the two treasure cities of the small land";
    EXPECT_TRUE(running.contains(Luoyang) && running.contains(Shouchun));
    EXPECT_THROW(world().runCommand("event treasure"), engine::Error) << "one hour at a time";
    // The holder is changed in the middle of the hour, to show that the result goes by who holds
    // the city at its end.
    mapOf(world()).land->cities.at(Shouchun).holder = MapSide::Shu; // taken meanwhile

    // One hour later the running events are gone and result events, of a kind of their own, stand
    // in their place.
    setClock(13);
    EXPECT_TRUE(eventsOfKind(world(), 3).empty());
    const auto results = eventsOfKind(world(), 19);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results.at(Shouchun).side, MapSide::Shu);
    EXPECT_EQ(results.at(Luoyang).side, MapSide::Neutral);
    EXPECT_GT(results.at(Luoyang).guid, running.at(Luoyang).guid) << "a new guid";

    // Any of the hour's results is claimed by a country that holds one of them, once; the client sends the first.
    EXPECT_EQ(ask<msg::MapSubmitEvent>(rival, 0, {results.at(Shouchun).guid}).result, GX_EFAIL);
    // The result he names is that of Luoyang, which stayed neutral. It pays because Shu holds
    // Shouchun, and the second claim is then a repeat.
    EXPECT_EQ(ask<msg::MapSubmitEvent>(lord, 0, {results.at(Luoyang).guid}).result, Success);
    EXPECT_EQ(ask<msg::MapSubmitEvent>(lord, 0, {results.at(Shouchun).guid}).result, GX_EDUP);
}

TEST_F(WorldMap, TheWarOnACountryIsDefendedByItsGuardAndLordAndItsResultClaimedByTheWinners) {
    setClock(20, 30);
    auto lord = enter();
    registerLord("wei", 1);
    auto rival = enter("wei");
    take<msg::DestroyCountryNotify>(lord.teams[0]);
    EXPECT_THAT(world().runCommand("event siege 530017"), HasSubstr("530017"));
    EXPECT_EQ(eventsOfKind(world(), 8).at(Chengdu).side, MapSide::Shu);
    const auto lords = take<msg::DestroyCountryNotify>(lord.teams[0]);
    ASSERT_EQ(lords.size(), 1u);
    // The lords who are still to be beaten, one for each country.
    EXPECT_THAT(lords[0].lords, ElementsAre(30, 31, 32));

    // The guards come first and the lord last. The test below takes front() for a guard and back()
    // for the lord.
    const auto defenders = map::siegeDefenders(world(), Chengdu);
    ASSERT_EQ(defenders.size(), 4u) << "three guards and the lord";
    EXPECT_EQ(defenders.back().type, 11);
    // Their headers show the level and the head of the strength they fight with.
    const FightSide lordStrength = map::cityFightSide(world(), defenders.back());
    for (const msg::UnitRow& defender : defenders) {
        EXPECT_GT(defender.level, 0);
        EXPECT_NE(defender.headId, 0);
    }
    EXPECT_EQ(lordStrength.level, defenders.back().level);
    // Just the city named in the command gets these defenders; Hanzhong belongs to Shu too and has
    // none.
    EXPECT_TRUE(map::siegeDefenders(world(), Hanzhong).empty());
    // The brief counts them with the garrison, as the queues hold them.
    world().runCommand("war on");
    map::Army besieger{.id = ArmyId::of(95'000'001, 0), .bot = true, .name = "bot", .side = MapSide::Wei};
    besieger.city = Chengdu;
    besieger.lastOwnCity = Xuchang;
    besieger.nextBotMove = world().now() + Hour;
    mapOf(world()).armies[besieger.id.value] = besieger;
    const auto brief = lord.game.ask<msg::VsBrief>({Chengdu});
    // The four defenders of the siege and the city's one garrison guard.
    EXPECT_THAT(brief.defenders, ElementsAre(msg::BriefRow{MapSide::Shu, 5}));
    EXPECT_THAT(brief.attackers, ElementsAre(msg::BriefRow{MapSide::Wei, 1}));
    // Taken off the map again, so that it does not fight the defenders whom the test now beats by
    // hand.
    mapOf(world()).armies.erase(besieger.id.value);
    world().runCommand("war off");
    // Stands for the rival's first team. The guid leads to the lord who gets the boxes.
    const msg::UnitRow attacker{.guid = ArmyId::of(rival.uid, 0).value, .side = MapSide::Wei};
    const int64_t boxes = Lord({world(), rival.uid}).count(20043);
    world().transact([&] {
        // True for a defender of the siege, who is struck off the list, and false for the ordinary
        // garrison, which this war does not count.
        EXPECT_TRUE(map::siegeEntryBeaten(world(), Chengdu, defenders.front(), attacker));
        EXPECT_FALSE(map::siegeEntryBeaten(world(), Chengdu, {.type = armykind::Garrison}, attacker));
    });
    EXPECT_EQ(Lord({world(), rival.uid}).count(20043), boxes + 1) << "the guard's box";
    EXPECT_EQ(map::siegeDefenders(world(), Chengdu).size(), 3u);
    lord.game.send("");
    world().transact([&] { map::siegeEntryBeaten(world(), Chengdu, defenders.back(), attacker); });
    EXPECT_EQ(Lord({world(), rival.uid}).count(20042), 1) << "the lord's box";
    // The lord of Shu, 30, is gone from the list and the other two are left.
    EXPECT_THAT(take<msg::DestroyCountryNotify>(lord.teams[0]).back().lords, ElementsAre(31, 32));
    const auto fallen = lord.game.pushes<msg::SystemMessageNotify>();
    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_EQ(fallen[0].templateId, 24);
    EXPECT_THAT(fallen[0].values, ElementsAre(30)) << "the lord of Shu, as the client's fall animation reads it";

    lord.game.send("");
    // An hour after the start the war ends, and its result stands in the city as an event.
    setClock(21, 30);
    const auto result = eventsOfKind(world(), 23);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.at(Chengdu).result, 0) << "the attackers won";
    const auto told = lord.game.pushes<msg::SystemMessageNotify>();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].templateId, 22);
    EXPECT_THAT(told[0].values, ElementsAre(1, 2));
    // Demo is of the country that lost, so the result pays him nothing; the rival of Wei claims
    // it.
    EXPECT_EQ(ask<msg::MapSubmitEvent>(lord, 0, {result.at(Chengdu).guid}).result, GX_EFAIL) << "the defender";
    EXPECT_EQ(ask<msg::MapSubmitEvent>(rival, 0, {result.at(Chengdu).guid}).result, Success);
}

TEST_F(WorldMap, TheConsoleRaisesAnUprisingOrAStarInAFreeCityOnly) {
    setClock(12);
    enter();
    EXPECT_THAT(world().runCommand("event uprising 500078"), HasSubstr("500078"));
    EXPECT_EQ(eventsOfKind(world(), 6).at(Hanzhong).side, MapSide::YellowTurbans);
    // A city holds one such event at a time.
    EXPECT_THROW(world().runCommand("event star 500078"), engine::Error) << "the city holds an event";
    EXPECT_THROW(world().runCommand("event star 500009"), engine::Error) << "a rear base";
    EXPECT_THROW(world().runCommand("event star 42"), engine::Error) << "no such city";
    // Without a city the command finds a free one itself.
    EXPECT_THAT(world().runCommand("event star"), HasSubstr("star"));
    EXPECT_EQ(eventsOfKind(world(), 13).size(), 1u);
}

TEST_F(WorldMap, EachWarEventNamesTheRowOfItsKindNotTheRowThatBearsItsKindsNumber) {
    // The event table keys its rows by their own numbers: row 6 is a reward event, the uprisings' row is 16.
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"event uprising 500078", MapEventRow::Uprising, 16, "黄巾起义"},
        {"event star", MapEventRow::DemonStar, 21, "妖星现世"},
        {"event treasure", MapEventRow::Treasure, 17, "乾坤秘宝"},
        {"event siege 530017", MapEventRow::CountryWar, 22, "灭国之战"},
        {"event boss", MapEventRow::LivingBoss, 14, "魔神降世"},
    };
    setClock(12);
    enter();
    world().runCommand("war on"); // uprisings and stars rise only in war time
    // All five are started before the first is looked at, so they also have to get along on one
    // map.
    for (const auto& [command, kind, row, name] : cases)
        world().runCommand(command);
    pass(120); // the boss comes
    for (const auto& [command, kind, row, name] : cases) {
        const auto events = eventsOfKind(world(), kind);
        ASSERT_FALSE(events.empty()) << command;
        for (const auto& [city, event] : events) {
            // A row taken by the kind's number would name another event. The name in the table is
            // compared as well.
            EXPECT_EQ(event.typeId, row) << command;
            EXPECT_EQ(installedTables()._eventDataManager.at(event.typeId).name, name) << command;
        }
    }
}

TEST_F(WorldMap, TheScheduleForetellsTheBossInTheFirstBandsAndBeginsTheThirdsTreasureOrOnSaturdayItsWar) {
    setClock(9, 58, 30);
    auto lord = enter();
    take<msg::PredictionNotify>(lord.teams[0]);
    // From 9:58:30 to 9:59:01. The boss is foretold at 9:59, sixty seconds ahead.
    pass(31);
    EXPECT_THAT(take<msg::PredictionNotify>(lord.teams[0]), ElementsAre(msg::PredictionNotify{1, 1, 60}))
        << "a minute ahead";
    registerLord("ally", 0);
    // A second has gone by since, so the newcomer hears 59 and his count ends with the others'.
    EXPECT_THAT(enter("ally").teams[0].pushes<msg::PredictionNotify>(), ElementsAre(msg::PredictionNotify{1, 1, 59}))
        << "a lord who comes onto the map meanwhile is told";
    // Up to ten o'clock exactly.
    pass(59);
    EXPECT_EQ(eventsOfKind(world(), 14).size(), 1u) << "the boss comes at ten";
    pass(5);
    // The five seconds after its arrival bring no second prediction.
    EXPECT_THAT(take<msg::PredictionNotify>(lord.teams[0]), IsEmpty()) << "once a band";

    setClock(20, 0, 1);
    EXPECT_EQ(eventsOfKind(world(), 3).size(), 2u) << "Thursday's treasure";
    EXPECT_TRUE(eventsOfKind(world(), 8).empty());
    constexpr int Days = 2;
    // Two days after the first evening, at the same hour. The two events take turns, so the
    // treasure is absent when the war is on.
    setClock(Days * 24 + 20, 0, 1);
    EXPECT_EQ(eventsOfKind(world(), 8).size(), 1u) << "Saturday's war";
    EXPECT_TRUE(eventsOfKind(world(), 3).empty());
}

} // namespace
} // namespace velmora::server
