/*
 * Hands map pushes and replies straight to the client and checks the map data they write and the
 * events they raise. The fixture plays lord 77 and turns events into short strings, so that a test
 * can compare their order as well. Some events wait in the scheduler and come when step() moves it
 * on, while the data change at once. The own teams are numbered from 0 in the arrays and by
 * connection, but g_teamId counts from 1.
 */
#include "engine/base/Scheduler.h"
#include "main/Config/DataConstDefine.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/MapScreenLink.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/TalkDataManager.h"
#include "protocol/messages/Formation.h"
#include "tests/support/ModelFixture.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

using test::answer;
using test::deliver;
using testing::ElementsAre;
using testing::IsEmpty;

// Also passes as an army id: a march of army 77 counts as the lord's own.
constexpr int32_t Lord = 77;

/// A screen that draws two cities, the first at war.
struct Board : MapCityBoard {
    std::map<int32_t, int> states{{500009, 1}, {500185, 0}};
    std::vector<std::string> calls;

    bool hasCityView(int32_t city) const override { return states.contains(city); }
    int cityViewState(int32_t city) const override { return states.at(city); }
    void updateCitySide(int32_t city, int side) override { calls.push_back(fmt::format("side {} {}", city, side)); }
    void updateCityState(int32_t city, int state) override {
        states[city] = state;
        calls.push_back(fmt::format("state {} {}", city, state));
    }
};

class MapPushes : public test::ModelFixture {
protected:
    MapPushes() {
        session().gUid = Lord;
        AddEvent(GameEvent_GuoZhan_UpdateMap, _scope, [this](const MapSoldierUpdate& update) {
            heard.push_back(update.teamid ? fmt::format("soldiers {}", *update.teamid) : "soldiers");
        });
        AddEvent(GameEvent_UIFog, _scope, [this] { heard.push_back("fog"); });
        AddEvent(GameEvent_UIMapAwardUpdate_Succeed, _scope, [this] { heard.push_back("awards"); });
        AddEvent(GameEvent_UIMap_City_Event, _scope, [this] { heard.push_back("events"); });
        AddEvent(GameEvent_GuoZhan_BattlePlayerList, _scope, [this] { heard.push_back("queues"); });
        AddEvent(GameEvent_UpdateBothInfo, _scope, [this] { heard.push_back("brief"); });
        AddEvent(GameEvent_BroadcastQueued, _scope,
                 [this] { heard.push_back(fmt::format("broadcast {}", GetGlobalData()._BroadData.front().guid)); });
    }

    static void step(double seconds) { engine::scheduler().update(seconds); }

    static msg::UnitRow row(int32_t guid, MapUnitState state = MapUnitState::Waiting) {
        return {.guid = guid, .name = "x", .state = state};
    }

    std::vector<std::string> heard;
    engine::Scope _scope;
};

TEST_F(MapPushes, TheCityPushStoresEveryCityAndDrawsOnlyWhatTheOpenMapShows) {
    writeMapData().gThreeCitys = {};
    writeMapData().gThreeCitys[0] = 500009;
    writeMapData().gThreeCitys[1] = 500185;
    writeMapData().g_battleStates[0] = writeMapData().g_battleStates[1] = 2;
    writeMapData().g_teamId = 2;
    const msg::MapCityPresendNotify push{{{500009, MapSide::Wei, 0}, {600099, MapSide::Neutral, 1}}};

    deliver(push);
    EXPECT_EQ(writeMapData()._BuidId.at(600099).side, 3);
    // No map is open yet: the cities are stored, but the teams' states stay.
    EXPECT_THAT(writeMapData().g_battleStates, ElementsAre(2, 2, 0));

    Board board;
    // Declared after the board and so destroyed before it; the link ends while the board still
    // exists.
    engine::Scope open;
    setMapCityBoard(board, open);
    deliver(push);
    // City 600099 has no view and is not drawn, and 500185 is not in the push. City 500009 goes
    // from 1 to 0, and that end of war clears the states of both teams, even the one standing in
    // 500185.
    EXPECT_THAT(board.calls, ElementsAre("side 500009 2", "state 500009 0"));
    EXPECT_THAT(writeMapData().g_battleStates, ElementsAre(0, 0, 0));
}

TEST_F(MapPushes, TheStatePushAnnouncesItsMomentsAndEndsBattlesAtPeace) {
    // The columns are phase, seconds left, what is announced, and the state afterwards of a team
    // that was at 1 before the push. Peace turns it to 2 in both cases, war leaves it at 1. An
    // announcement comes at 900 seconds of peace and at 0 of war, not at 120 or 60.
    const std::tuple<MapPhase, int32_t, std::vector<std::string>, int> cases[] = {
        {MapPhase::Peace, 900, {"broadcast 9"}, 2},
        {MapPhase::Peace, 120, {}, 2},
        {MapPhase::War, 60, {}, 1},
        {MapPhase::War, 0, {"broadcast 15"}, 1},
    };
    for (const auto& [state, seconds, announced, battle] : cases) {
        heard.clear();
        writeMapData().g_battleStates = {};
        writeMapData().g_battleStates[0] = 1;
        _now += 5;
        deliver(msg::MapStateNotify{state, seconds});
        EXPECT_EQ(heard, announced) << seconds;
        EXPECT_EQ(writeMapData().g_battleStates[0], battle) << seconds;
        EXPECT_EQ(writeMapData().gMapTime, seconds);
        EXPECT_EQ(writeMapData().gSystemMapTime, _now);
    }
    EXPECT_EQ(GetTalkDataManager()._SystemList.size(), 2u);
}

TEST_F(MapPushes, QueuesGrowUntilASubscriptionAndSetTheOwnTeamsStates) {
    const int32_t second = ArmyId::of(Lord, 1).value;
    deliver(msg::MapUnitPresendNotify{{row(5)}, {row(second, MapUnitState::Fighting)}});
    // The same push again adds its rows a second time instead of replacing them, which makes two
    // in each queue.
    deliver(msg::MapUnitPresendNotify{{row(5)}, {row(second, MapUnitState::Fighting)}});
    EXPECT_EQ(writeMapData()._defenderPlayerInfoList.size(), 2u);
    EXPECT_EQ(writeMapData()._attackerPlayerInfoList.size(), 2u);
    EXPECT_EQ(writeMapData().g_battleStates[1], 1);
    // The queue event waits for about half a second: nothing after 0.45, both after 0.55. The two
    // pushes are not merged into one.
    step(0.45);
    EXPECT_THAT(heard, IsEmpty());
    step(0.1);
    EXPECT_THAT(heard, ElementsAre("queues", "queues"));

    // One notice reaches more than one row with its guid: both attackers of the second team go,
    // and the second copy of 5 turns to fighting. Guid 9 is in no queue and is passed over.
    deliver(msg::MapUnitStateNotify{{{0, second, MapUnitState::Removed}, {0, 5, MapUnitState::Fighting}, {0, 9}}});
    EXPECT_THAT(writeMapData()._attackerPlayerInfoList, IsEmpty());
    EXPECT_EQ(writeMapData()._defenderPlayerInfoList.at(1)._State, 1);
    EXPECT_EQ(writeMapData().g_battleStates[1], 2);

    // A lord's id with a team that does not exist is nobody's team.
    deliver(msg::MapUnitStateNotify{{{0, ArmyId::of(Lord, 3).value, MapUnitState::Fighting}}});
    EXPECT_THAT(writeMapData().g_battleStates, ElementsAre(0, 2, 0));

    // Subscribing, even to city 0, starts with empty queues; without that, rows from the last city
    // would remain.
    subscribeCity(0);
    EXPECT_EQ(writeMapData().gSubscribecity, 0);
    EXPECT_THAT(writeMapData()._defenderPlayerInfoList, IsEmpty());
}

TEST_F(MapPushes, AMoveRaisesTheNewMarcherAndThenItsMarch) {
    std::vector<std::string> order;
    AddEvent(GameEvent_UIMap_Add_Player, _scope, [&](const MapPlayerAdded& added) {
        order.push_back(fmt::format("add {} at {}", added.guid, added.city));
    });
    AddEvent(GameEvent_UIMap_Move, _scope, [&](const MapMarch& march) {
        order.push_back(fmt::format("move {} to {}{}", march.guid, march.to, march.isSelf ? " self" : ""));
    });
    deliver(msg::MoveNotify{.army = Lord, .from = 1, .to = 2});
    deliver(msg::MoveNotify{.army = 12, .from = 3, .to = 4, .type = ConvoyMarcher});
    EXPECT_THAT(order, ElementsAre("add 77 at 1", "move 77 to 2 self", "add 12 at 3", "move 12 to 4"));
}

TEST_F(MapPushes, SoldiersAndArrivalsCountForTheTeamOfTheirConnection) {
    // Two heroes give team 3, index 2 in the arrays, a formation. With it the pushed 500 and 0
    // both become 80.
    for (const int hero : {1, 2})
        GetCharacterServerDataManager().GetZhenXingData(3)[hero] = {};
    writeMapData().g_teamId = 3;
    deliver(msg::PeopleNotify{500, 0}, Connection::Map2);
    EXPECT_EQ(writeMapData()._CurrentSoldierTeam[2], 80);
    // The counts without a team follow the open one: g_teamId 3 and the connection Map2 mean the
    // same team.
    EXPECT_EQ(writeMapData()._CurrentSoldierCount, 80);
    EXPECT_EQ(writeMapData()._TotalSoldierCount, 80);
    EXPECT_THAT(heard, ElementsAre("soldiers 2"));

    // A team without a formation has no soldiers.
    deliver(msg::PeopleNotify{30, 30}, Connection::Map1);
    EXPECT_EQ(writeMapData()._TotalSoldierTeam[1], 0);
    EXPECT_EQ(writeMapData()._CurrentSoldierCount, 80);

    std::vector<MapArrival> arrivals;
    AddEvent(GameEvent_UIMap_Move_City, _scope, [&](const MapArrival& arrival) { arrivals.push_back(arrival); });
    deliver(msg::MapCityEnterNotify{500185}, Connection::Map2);
    // The city is stored at once, but the arrival is announced on a later scheduler step, so
    // listeners read the new city.
    EXPECT_EQ(writeMapData().gThreeCitys[2], 500185);
    EXPECT_THAT(arrivals, IsEmpty());
    step(0.04);
    EXPECT_THAT(arrivals, ElementsAre(MapArrival{500185, 2}));
}

TEST_F(MapPushes, ATeamBackAtItsCountrysCampIsOutOfEveryBattle) {
    auto& states = writeMapData().g_battleStates;
    states[1] = states[2] = TeamBattle_Fighting;
    deliver(msg::MapCityEnterNotify{HomeCities[1]}, Connection::Map1);
    deliver(msg::MapCityEnterNotify{500185}, Connection::Map2);
    EXPECT_EQ(states[1], TeamBattle_Out);
    EXPECT_EQ(states[2], TeamBattle_Fighting) << "a city of the map";
}

TEST_F(MapPushes, AwardsCountOnlyOnTheFirstTeamsConnectionAndKeepTheLastSix) {
    const auto awards = [](int count) { return msg::MapAwardNotify{std::vector<msg::AwardRow>(count, {1, 5, 0, 9})}; };
    auto& list = writeMapData()._MapAwardList;
    // The columns are awards held, awards pushed and awards left. A push takes at most one old
    // award away: 6 + 1 = 7 becomes 6, but 5 + 3 = 8 becomes 7. An empty push changes nothing and
    // still raises the event.
    const std::tuple<size_t, int, size_t> cases[] = {{6, 1, 6}, {5, 3, 7}, {6, 0, 6}, {0, 0, 0}};
    for (const auto& [before, pushed, after] : cases) {
        list.assign(before, {.type = 2});
        heard.clear();
        deliver(awards(pushed), Connection::Map);
        EXPECT_EQ(list.size(), after) << before << " and " << pushed;
        EXPECT_THAT(heard, ElementsAre("awards"));
    }
    // The old awards are of type 2 and the new one of type 1: what goes is taken from the front,
    // what comes is put at the end.
    list.assign(6, {.type = 2});
    deliver(awards(1), Connection::Map);
    EXPECT_EQ(list.front().type, 2);
    EXPECT_EQ(list.back().type, 1);

    heard.clear();
    deliver(awards(2), Connection::Map1);
    EXPECT_EQ(list.size(), 6u);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(MapPushes, EventsAreReplacedByGuidButATreasuresResultKeepsItsCountdown) {
    auto& events = writeMapData()._eventList;
    deliver(msg::MapEventNotify{{{1, 1, 3, 300, 500185}, {2, 2, 19, 60, 500009}}});
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events.at(1).curtime, _now);

    deliver(msg::MapAddEventNotify{{1, 1, 4, 100, 500185}});
    // Guid 2 comes again with 10 seconds but keeps its 60, while guid 1 takes its new type 4.
    deliver(msg::MapAddEventNotify{{2, 2, 19, 10, 500009}});
    EXPECT_THAT(heard, IsEmpty());
    step(0.04);
    EXPECT_THAT(heard, ElementsAre("events", "events"));
    EXPECT_EQ(events.at(1).typeId, 4);
    EXPECT_EQ(events.at(2).time, 60);

    deliver(msg::MapEventDelNotify{99});
    deliver(msg::MapEventDelNotify{1});
    EXPECT_EQ(events.size(), 1u);
    heard.clear();
    deliver(msg::MapEventNotify{});
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(MapPushes, ConvenesSettlementsLordsAndFogAreKept) {
    std::vector<int32_t> calls;
    AddEvent(GameEvent_ConveneID, _scope, [&](const ConveneCall& call) { calls.push_back(call.guid); });
    deliver(msg::MapConveneNotify{5, 12, 500185, "ab"});
    const ConveneEntry& entry = writeMapData()._conveneList.at(0);
    EXPECT_EQ(std::tuple(entry.id, entry.cityId, entry.start, entry.name), std::tuple(5, 500185, _now, "ab"));
    EXPECT_THAT(calls, ElementsAre(5));

    // Off the map a settlement only waits.
    deliver(msg::MapFightSettlementNotify{1, 2, 3, 4, 1299});
    step(0.2);
    // The pushed 1299 is kept as 12, its whole hundreds; the rest is dropped.
    EXPECT_EQ(writeMapData()._settlementData->merit, 12);

    deliver(msg::DestroyCountryNotify{{30, 32}});
    EXPECT_THAT(writeMapData()._masterList, ElementsAre(30, 32));

    deliver(msg::FogNotify{0b11, 1});
    // Zone n is bit n % 32 of word n / 32. So 0b11 sets zone 1 by its second bit, its first bit
    // standing for no zone checked here, and the 1 in the second word sets zone 32.
    for (int zone = 1; zone <= FogZoneCount; ++zone)
        EXPECT_EQ(writeMapData()._fogData[zone], zone == 1 || zone == 32) << zone;
}

TEST_F(MapPushes, ARefillSetsTheCountsOfTheTeamItWasSentFor) {
    writeMapData().g_teamId = 1;
    int done = 0;
    // The caller's handler runs last, after the counts are written and the events raised, so it
    // can read the new numbers.
    answer<msg::Supplement>({1}, {0, 120}, onSuccess([&] {
                                heard.push_back("done");
                                ++done;
                            }));
    EXPECT_EQ(writeMapData()._TotalSoldierTeam[1], 120);
    EXPECT_EQ(writeMapData()._CurrentSoldierCount, 0) << "team 1 has no counts yet";
    EXPECT_THAT(heard, ElementsAre("soldiers 1", "fog", "done"));

    heard.clear();
    answer<msg::Supplement>({}, {0, 50});
    answer<msg::Supplement>({0}, {PacketState::GX_EFAIL, 50});
    EXPECT_THAT(heard, ElementsAre("fog"));
    EXPECT_FALSE(writeMapData()._CurrentSoldierTeam[0]);
}

TEST_F(MapPushes, RepliesChangeTheirModelsOnlyOnSuccessBarTheTeleport) {
    writeMapData()._MapAwardList.assign(3, {});
    answer<msg::MapAward>({2}, {PacketState::GX_EFAIL});
    // There are three awards, 0 to 2; a reply for index 7 is ignored, and index 2 marks the last.
    answer<msg::MapAward>({7}, {0});
    answer<msg::MapAward>({2}, {0});
    EXPECT_EQ(writeMapData()._MapAwardList[2].state, 1);
    EXPECT_EQ(writeMapData()._MapAwardList[1].state, 0);

    writeMapData()._eventList[4] = {};
    answer<msg::MapSubmitEvent>({4}, {PacketState::GX_EFAIL});
    EXPECT_TRUE(writeMapData()._eventList.contains(4));
    answer<msg::MapSubmitEvent>({4}, {0});
    EXPECT_FALSE(writeMapData()._eventList.contains(4));

    answer<msg::MapTeleport>({600099}, {PacketState::GX_EFAIL});
    // The target is kept even though the teleport was refused, unlike the models above.
    EXPECT_EQ(writeMapData().gcity, 600099);

    answer<msg::MapResponseConvent>({5, 2}, {0, 160});
    EXPECT_EQ(writeMapData()._CurrentSoldierTeam[2], 160);

    // Read from the lowest bit up, 0b10011 opens boxes 1, 2 and 5.
    answer<msg::MexpOpen>({}, {0, 1, 2, 0b10011});
    EXPECT_THAT(player()._boxStates, ElementsAre(1, 1, 0, 0, 1));

    heard.clear();
    answer<msg::MapConvene>({}, {PacketState::GX_EFAIL});
    answer<msg::Shadow>({}, {PacketState::GX_EFAIL});
    answer<msg::Shadow>({}, {0});
    EXPECT_THAT(heard, ElementsAre("queues", "brief", "queues", "brief"));
}

} // namespace
} // namespace velmora
