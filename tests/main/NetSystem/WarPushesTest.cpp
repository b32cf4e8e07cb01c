/*
 * Feeds war and map pushes into the client's model and checks both the stored map data and the
 * events that follow. A test hands a message to deliver, naming the connection where that matters,
 * or supplies a request's reply through answer, and then reads writeMapData(). The fixture's
 * listeners write events as short strings into heard, so one comparison covers their order and
 * payload. Effects held back by a delay appear only after step has moved the scheduler on. Map,
 * Map1 and Map2 carry teams 1, 2 and 3.
 */
#include "engine/base/Scheduler.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/ModelEvents.h"
#include "protocol/FightInfo.h"
#include "protocol/messages/War.h"
#include "tests/support/ModelFixture.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

using test::answer;
using test::deliver;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t Lord = 77;

// The session already belongs to Lord and the listeners are attached before a test body runs, so
// even an event raised by the first push is recorded.
class WarPushes : public test::ModelFixture {
protected:
    WarPushes() {
        session().gUid = Lord;
        AddEvent(GameEvent_FightPushed, _scope,
                 [this](const FightInfo& fight) { heard.push_back(fmt::format("replay {}", fight.seed)); });
        AddEvent(GameEvent_GuoZhan_BothPlayerInfo, _scope,
                 [this](const FightInfo& fight) { heard.push_back(fmt::format("sides {}", fight.seed)); });
        AddEvent(GameEvent_RewardsGranted, _scope, [this](const std::vector<ItemAmount>& items) {
            heard.push_back(fmt::format("rewards {}", items.size()));
        });
        AddEvent(GameEvent_JyStateUpdate, _scope,
                 [this](int team) { heard.push_back(fmt::format("prison {}", team)); });
    }

    static void step(double seconds) { engine::scheduler().update(seconds); }

    // Ids in stored order, deliberately unsorted, so that comparing them also checks the ranking.
    // An id is either a plain lord id or an ArmyId value.
    static std::vector<int32_t> armies() {
        std::vector<int32_t> ids;
        for (const BossDamage& entry : writeMapData()._playerInfo)
            ids.push_back(entry.playerId);
        return ids;
    }

    std::vector<std::string> heard;
    // Declared after heard and therefore destroyed before it: the listeners tied to this scope
    // write into heard.
    engine::Scope _scope;
};

// With team 2 active, only a fight arriving on Map1 is announced. The sides come first and the
// replay a little later, unless gchallengeFlag is set, in which case the replay is held back.
TEST_F(WarPushes, AMapFightCountsOnlyForTheActiveTeamAndADuelKeepsItsReplay) {
    writeMapData().g_teamId = 2;
    FightInfo record;
    record.seed = 5;
    deliver(msg::MapFightInfoNotify{{record}}, Connection::Map2);
    // A full second outlasts both delays measured below, so silence here means the fight was
    // dropped and not merely late.
    step(1);
    EXPECT_THAT(heard, IsEmpty());

    deliver(msg::MapFightInfoNotify{{record}}, Connection::Map1);
    // The replay falls due between 0.35 and 0.45 seconds after the push: at 0.35 only the sides
    // are out, and the next 0.1 brings the replay.
    step(0.35);
    EXPECT_THAT(heard, ElementsAre("sides 5"));
    step(0.1);
    EXPECT_THAT(heard, ElementsAre("sides 5", "replay 5"));

    heard.clear();
    writeMapData().gchallengeFlag = true;
    deliver(msg::MapFightInfoNotify{{record}}, Connection::Map1);
    step(1);
    EXPECT_THAT(heard, ElementsAre("sides 5"));
}

TEST_F(WarPushes, EachMapFightReachesTheViewWithItsOwnRecordThoughTheNextCameBeforeItWasShown) {
    writeMapData().g_teamId = 2;
    FightInfo first, second;
    first.seed = 5;
    second.seed = 6;
    deliver(msg::MapFightInfoNotify{{first}}, Connection::Map1);
    // The second fight arrives while the replay of the first is still pending. If both shared one
    // stored record, the first replay would report seed 6.
    step(0.2);
    deliver(msg::MapFightInfoNotify{{second}}, Connection::Map1);
    // Thirty frames make up one second, in steps small enough that delays ending more than a frame
    // apart are met in separate updates.
    for (int frame = 0; frame < 30; ++frame)
        step(1.0 / 30);
    EXPECT_THAT(heard, ElementsAre("sides 5", "replay 5", "sides 6", "replay 6"));
}

TEST_F(WarPushes, TheDamageListKeepsTheLordsFirstTeamAndUpdatesMergeByLord) {
    const int32_t other = 90;
    // Of the lord's three rows only the one with the plain id stays, although team 1 has more
    // damage (900 against 100). The other lord keeps both rows. Damage then ranks them 300, 200,
    // 100.
    deliver(msg::BossDmgListNotify{{{ArmyId::of(Lord, 1).value, MapSide::Shu, "me", 900},
                                    {Lord, MapSide::Shu, "me", 100},
                                    {ArmyId::of(Lord, 2).value, MapSide::Shu, "me", 50},
                                    {other, MapSide::Wei, "b", 300},
                                    {ArmyId::of(other, 1).value, MapSide::Wei, "b", 200}}});
    EXPECT_THAT(armies(), ElementsAre(other, ArmyId::of(other, 1).value, Lord));

    // An update is matched by lord, not by army: both rows of the other lord take the new id and
    // the damage 50, and so drop below the lord's 100.
    deliver(msg::BossDmgUpdateNotify{{ArmyId::of(other, 2).value, MapSide::Wei, "b", 50}});
    EXPECT_THAT(armies(), ElementsAre(Lord, ArmyId::of(other, 2).value, ArmyId::of(other, 2).value));
    // The same matching replaces the plain Lord row with the id of his team 1, and 700 keeps it on
    // top.
    deliver(msg::BossDmgUpdateNotify{{ArmyId::of(Lord, 1).value, MapSide::Shu, "me", 700}});
    EXPECT_THAT(armies(),
                ElementsAre(ArmyId::of(Lord, 1).value, ArmyId::of(other, 2).value, ArmyId::of(other, 2).value));
    // Lord 5 has no row yet, so one is added. Its 60 ranks above the two rows with 50, which is
    // why the last id stays the same while the size grows to four.
    deliver(msg::BossDmgUpdateNotify{{5, MapSide::Wu, "c", 60}});
    EXPECT_EQ(armies().back(), ArmyId::of(other, 2).value);
    EXPECT_EQ(armies().size(), 4u);
}

TEST_F(WarPushes, CartPlacesCountOnlyOnTheFirstTeamsConnection) {
    // Pairs of cart and city. They fill two indexes that must agree: gWagonCity lists the carts of
    // a city, gWagonPlayer gives the city of a cart.
    deliver(msg::WagonListNotify{{{7, 500185}, {8, 500185}, {9, 500009}}});
    EXPECT_THAT(writeMapData().gWagonCity.at(500185), ElementsAre(7, 8));
    EXPECT_EQ(writeMapData().gWagonPlayer.at(9), 500009);

    // A list replaces everything known, so an empty one clears both indexes, but only on Map. On
    // Map1 it leaves the three carts in place.
    deliver(msg::WagonListNotify{}, Connection::Map1);
    EXPECT_EQ(writeMapData().gWagonPlayer.size(), 3u);
    deliver(msg::WagonListNotify{}, Connection::Map);
    EXPECT_THAT(writeMapData().gWagonPlayer, IsEmpty());
    EXPECT_THAT(writeMapData().gWagonCity, IsEmpty());
}

TEST_F(WarPushes, ACartsMovesPlaceItAndTellTheRobberiesOfTheLordsOwnCart) {
    // A move carries its owner's name and no lord id, so the name has to equal _UserName for a
    // cart to count as the lord's own.
    GetPlayer()._UserName = "lord";
    // For a cart, the vip field of the move carries the number of robberies, which is how robtimes
    // becomes 2 below.
    const auto moves = [](int32_t cart, const char* owner, int32_t from, int32_t to, uint8_t robbed = 0) {
        deliver(
            msg::MoveNotify{.army = cart, .name = owner, .from = from, .to = to, .vip = robbed, .type = ConvoyMarcher},
            Connection::Map);
    };
    const auto& war = writeMapData();
    // A cart is placed at the city it is heading for as soon as the move arrives, not at the one
    // it leaves.
    moves(7, "bot", 500009, 500185);
    moves(8, "lord", 500009, 500185, 2);
    EXPECT_THAT(war.gWagonCity.at(500185), ElementsAre(7, 8));
    ASSERT_TRUE(war._wagonInfo);
    EXPECT_EQ(war._wagonInfo->id, 8);
    EXPECT_FALSE(war._wagonInfo->timed) << "known only from its move";
    EXPECT_EQ(war._wagonInfo->robtimes, 2);

    // The way back has to take cart 7 out of the old city's list as well as add it to the new one,
    // or it would stand in two cities.
    moves(7, "bot", 500185, 500009);
    EXPECT_THAT(war.gWagonCity.at(500185), ElementsAre(8));
    EXPECT_EQ(war.gWagonPlayer.at(7), 500009);
    deliver(msg::MapRemoveNotify{7, ConvoyMarcher}, Connection::Map);
    EXPECT_FALSE(war.gWagonPlayer.contains(7));
    // The city keeps its entry with an empty list; at would throw if removing the last cart erased
    // the key.
    EXPECT_THAT(war.gWagonCity.at(500009), IsEmpty());

    deliver(msg::MoveNotify{.army = 9, .from = 500009, .to = 500185}, Connection::Map);
    EXPECT_FALSE(war.gWagonPlayer.contains(9)) << "an army is no cart";
}

/// The answer to a fog fight's start decides it: the encounter takes its outcome, and a loss empties the active team.
TEST_F(WarPushes, AFogFightsAnswerGivesTheEncounterItsOutcome) {
    // g_teamId counts from 1 and _CurrentSoldierTeam from 0, so the soldiers of team 2 are in slot
    // 1.
    writeMapData().g_teamId = 2;
    auto& map = writeMapData();
    const auto& fog = map._fogEncounter;
    // An empty won means the fight is undecided, which differs from a loss; left is the number of
    // soldiers expected afterwards.
    struct Case {
        int32_t result;
        uint8_t win;
        std::optional<bool> won;
        int percent, left;
    };
    // A win keeps the 50 soldiers and a loss leaves 0, both taking the answer's 40 percent. A
    // failed start decides nothing: the 70 from FogShow and the soldiers stay.
    for (const Case& answered :
         {Case{PacketState::Success, 1, true, 40, 50}, Case{PacketState::Success, 0, false, 40, 0},
          Case{PacketState::GX_EFAIL, 0, std::nullopt, 70, 50}}) {
        // Refilled in each round, because the lost fight before has emptied both counts.
        map._CurrentSoldierTeam[1] = 50;
        map._CurrentSoldierCount = 50;
        showFogCamp(4, 7, engine::Lifetime::forever(), {});
        answer<msg::FogShow>({.zone = 4}, {.result = PacketState::Success, .percent = 70});
        beginFogFight(engine::Lifetime::forever(), {});
        EXPECT_TRUE(fog.running);
        // Sends 40 percent even with the failure, so that case shows the value being ignored and
        // not just absent.
        answer<msg::FogBegin>({.zone = 4}, {.result = answered.result, .win = answered.win, .percent = 40});
        EXPECT_EQ(fog.won, answered.won) << answered.result << " " << int(answered.win);
        EXPECT_EQ(fog.percent, answered.percent) << answered.result << " " << int(answered.win);
        EXPECT_EQ(std::pair(fog.zone, fog.fogId), std::pair(4, 7));
        EXPECT_EQ(map._CurrentSoldierTeam[1], answered.left) << answered.result << " " << int(answered.win);
        EXPECT_EQ(map._CurrentSoldierCount, answered.left) << answered.result << " " << int(answered.win);
        leaveFogFight();
        EXPECT_FALSE(fog.running);
    }
    showFogCamp(5, 8, engine::Lifetime::forever(), {});
    EXPECT_EQ(std::pair(fog.won, fog.percent), std::pair(std::optional<bool>(), 100)) << "a camp shown starts afresh";
}

TEST_F(WarPushes, AFightBegunAwayFromTheWatchedCityBattleForgetsItsSides) {
    auto& war = writeMapData();
    // Fills both lists again before each fight, since a successful start has emptied them.
    const auto watch = [&war] {
        war._attackerPlayerInfoList = {{._Guid = 4}};
        war._defenderPlayerInfoList = {{._Guid = 5}};
    };
    const auto forgotten = [&war] {
        return war._attackerPlayerInfoList.empty() && war._defenderPlayerInfoList.empty();
    };
    // For an uprising and a demon star the sides go only when the server accepts the start; after
    // a failure the watched battle is still on show.
    for (const int32_t result : {int32_t(PacketState::GX_EFAIL), int32_t(PacketState::Success)}) {
        watch();
        answer<msg::YellowBegin>({.city = 500185}, {.result = result, .win = 1});
        EXPECT_EQ(forgotten(), result == PacketState::Success) << "an uprising, answered " << result;
        watch();
        answer<msg::BossStarBegin>({.city = 500185}, {.result = result, .win = 1});
        EXPECT_EQ(forgotten(), result == PacketState::Success) << "a demon star, answered " << result;
    }
    watch();
    beginFogFight(engine::Lifetime::forever(), {});
    EXPECT_TRUE(forgotten()) << "a fog camp, before any answer";
}

/// The map shows the lord's cart arrived for a while; the convoy screen opened after that offers the next run.
TEST_F(WarPushes, TheLordsCartIsGoneAWhileAfterItsEndAndAnotherCartsEndLeavesItBe) {
    auto& cart = writeMapData()._wagonInfo;
    // Carts and armies can share an id, so a removal is matched on type as well; type 0 stands for
    // something other than a cart here.
    const auto removed = [](int32_t army, uint8_t type = ConvoyMarcher) {
        deliver(msg::MapRemoveNotify{army, type}, Connection::Map);
    };
    deliver(msg::WagonNotify{7, WagonType::Weapon, 530017, 1010049, 100, 200, 500185});
    removed(8);
    removed(7, 0);
    // Waits longer than an arrived cart stays, which proves that neither removal started its
    // countdown.
    step(CartArrivedSeconds + 1);
    ASSERT_TRUE(cart) << "another cart, and an army of the same id";

    removed(7);
    // The two steps land 0.1 seconds before and 0.1 seconds after the limit, so they pin the
    // length of the delay.
    step(CartArrivedSeconds - 0.1f);
    EXPECT_TRUE(cart) << "shown arrived";
    step(0.2);
    EXPECT_FALSE(cart);

    // The countdown begun for cart 7 is still running when cart 9 takes its place; on expiry it
    // must not clear the newer cart.
    deliver(msg::WagonNotify{7, WagonType::Weapon, 530017, 1010049, 100, 200, 500185});
    removed(7);
    deliver(msg::WagonNotify{9, WagonType::Provision, 530017, 500078, 300, 200, 530017});
    step(CartArrivedSeconds + 1);
    ASSERT_TRUE(cart) << "the next cart, set out before the last was forgotten";
    EXPECT_EQ(cart->id, 9);
}

TEST_F(WarPushes, TheOwnCartsPushKeepsTheRobberiesItsMoveToldOfTheSameCartOnly) {
    auto& cart = writeMapData()._wagonInfo;
    // The state a cart has when known only from its move: robberies counted, but no times yet.
    cart = WagonInfo{.id = 7, .timed = false, .robtimes = 1};
    deliver(msg::WagonNotify{7, WagonType::Weapon, 530017, 1010049, 100, 200, 500185});
    ASSERT_TRUE(cart);
    EXPECT_TRUE(cart->timed);
    EXPECT_EQ(cart->to, 1010049);
    EXPECT_EQ(cart->city, 500185);
    EXPECT_EQ(cart->robtimes, 1);
    // A different id drops the old count. The result is nullopt and not 0, because nothing has
    // told of this cart's robberies.
    deliver(msg::WagonNotify{8, WagonType::Provision, 530017, 500078, 100, 200, 530017});
    EXPECT_EQ(cart->id, 8);
    EXPECT_EQ(cart->robtimes, std::nullopt);
}

TEST_F(WarPushes, AWonRobberyShowsItsRewardsOnceTheViewClosesAndOnlyOnce) {
    // A lost robbery leaves nothing to show, so closing the view afterwards stays silent.
    answer<msg::RobWagon>({7}, {0, 0, {}});
    DispatchEvent(GameEvent_RobWagon);
    EXPECT_THAT(heard, IsEmpty());

    // The rewards wait until GameEvent_RobWagon is dispatched, and that uses them up, so the
    // second dispatch adds nothing. The 2 in the expected text counts reward entries, not amounts.
    answer<msg::RobWagon>({7}, {0, 1, {{2, 100}, {3, 5}}});
    EXPECT_THAT(heard, IsEmpty());
    DispatchEvent(GameEvent_RobWagon);
    DispatchEvent(GameEvent_RobWagon);
    EXPECT_THAT(heard, ElementsAre("rewards 2"));
}

TEST_F(WarPushes, ThePrisonPushTimesTheTeamOfItsConnection) {
    // Map2 leads to index 3, so these arrays are indexed by team number from 1. A time of 0 ends
    // the term, and both pushes raise the event.
    deliver(msg::PrisonNotify{300, MapSide::Wu}, Connection::Map2);
    EXPECT_EQ(writeMapData().g_teamPrisonSide[3], 2);
    EXPECT_GT(writeMapData().g_teamPrisonTime[3], 0);
    EXPECT_EQ(writeMapData().g_teamPrisonTime[1], 0);
    deliver(msg::PrisonNotify{0, MapSide::Wu}, Connection::Map2);
    EXPECT_EQ(writeMapData().g_teamPrisonTime[3], 0);
    EXPECT_THAT(heard, ElementsAre("prison 3", "prison 3"));
}

TEST_F(WarPushes, DuelPushesMarkTheirTeam) {
    deliver(msg::MapPvpBeginNotify{{.guid = 7, .name = "g"}, {.guid = Lord, .name = "me"}}, Connection::Map1);
    EXPECT_TRUE(writeMapData().gchallengeState);
    EXPECT_TRUE(writeMapData().g_teamchallengeState[2]);
    // Set by hand so that the end of the duel has something to clear; while it is set, a map
    // fight's replay is held back.
    writeMapData().gchallengeFlag = true;
    deliver(msg::MapPvpEndNotify{1}, Connection::Map1);
    EXPECT_FALSE(writeMapData().gchallengeState);
    EXPECT_FALSE(writeMapData().gchallengeFlag);
    EXPECT_FALSE(writeMapData().g_teamchallengeState[2]);
}

/// A defending guard is named and drawn by its kind; an attacker keeps what the wire says.
TEST_F(WarPushes, ADuelsDefendingGuardIsShownByItsKind) {
    struct Case {
        uint8_t kind;
        std::string name;
        int32_t head;
    };
    // Kinds 2 and 3 replace both name and head, 11 and 12 only the name, and kind 0 keeps what was
    // sent.
    for (const Case& expected : {Case{2, "守城军", 5569}, Case{3, "禁卫军", 5569}, Case{11, "主公", 40},
                                 Case{12, "御林军", 40}, Case{0, "wire", 40}}) {
        std::optional<DuelSides> began;
        // Lives for one round and is declared after began, so the listener is gone before the
        // variable it writes to.
        engine::Scope listening;
        AddEvent(GameEvent_UIChallenge_Began, listening, [&](const DuelSides& sides) { began = sides; });
        const msg::UnitRow guard{.type = expected.kind, .guid = 9, .name = "wire", .headId = 40};
        // Type 3 would rename a defender, so the unchanged name shows that the rule applies to one
        // side only.
        const msg::UnitRow attacker{.type = 3, .guid = Lord, .name = "me", .headId = 41};
        deliver(msg::MapPvpBeginNotify{guard, attacker}, Connection::Map);
        // The event goes out on a later scheduler update, not inside deliver.
        step(0.1);
        ASSERT_TRUE(began) << int(expected.kind);
        EXPECT_EQ(began->defend.name, expected.name) << int(expected.kind);
        EXPECT_EQ(began->defend.headId, expected.head) << int(expected.kind);
        EXPECT_EQ(began->attack.name, "me");
        EXPECT_EQ(began->attack.headId, 41);
    }
}

} // namespace
} // namespace velmora
