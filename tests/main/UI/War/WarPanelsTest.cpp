/*
 * Drives the war panels and fights with server messages that the tests hand in themselves. A test
 * writes the shared map data, such as the boss's state and the event list, opens a panel or taps a
 * button, and then feeds the reply or a push to the network system, which passes it on to the
 * panel. Replies must come in the order in which the requests go out. What the nodes show is read
 * after time has run, and whether a request is still open tells if a tap asked the server for
 * anything.
 */
#include "engine/base/Clock.h"
#include "main/Config/TableDataManager.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/War/BossRewards.h"
#include "main/UI/War/BossView.h"
#include "main/UI/War/EventFightView.h"
#include "main/UI/War/MapExternal.h"
#include "main/UI/War/UIBossEventLayer.h"
#include "main/Utility/ArtResourceUtility.h"
#include "protocol/messages/Map.h"
#include "protocol/messages/War.h"
#include "server/core/World.h"
#include "tests/support/OnlineRun.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

using namespace PacketState;

// The fixture does not log in: the tests answer the requests by hand, and the fog fight's test,
// which wants a logged-in lord, logs in for itself.
class WarPanels : public test::ScreenRun {
protected:
    // Encodes the reply and frames it under the message's id, then hands the bytes over as
    // received on the Game connection, so the decoding and the waiting request's handler take part
    // in the test.
    template <class M>
    static void answer(const typename M::Reply& reply) {
        GetNetSystem().onReceiveCommand(Connection::Game,
                                        protocol::PacketFrame{M::id, protocol::encode(reply)}.bytes());
    }
    static bool waiting() { return GetNetSystem().busy(); }
    // The event is stamped with the present wall clock, so it is fresh when the panel opens. Left
    // at their defaults, side and result are both 0, which in a finished war means that Shu
    // defended and lost.
    static MapEvent event(int32_t guid, int type, int typeId, uint8_t side = 0, int32_t result = 0) {
        return {.guid = guid,
                .type = type,
                .typeId = typeId,
                .time = 600,
                .cityId = 600099,
                .side = side,
                .result = result,
                .curtime = int64_t(engine::wallClock().now())};
    }
    /// The living boss's panel, as the server shows it to a lord of rank 3.
    void openBossPanel(const msg::BossShow::Reply& shown = {.buff = 0, .teleports = 0, .rank = 3, .rewardTaken = 0}) {
        OpenUI(UIType_UIBossEventLayer, {.event = event(1, 14, 14)});
        // A fixed time is run while the panel's question is still open; settling comes after the
        // answer.
        run(Settled);
        answer<msg::BossShow>(shown);
        settle();
    }
    // Pushes the fall as a frame and does not touch _bossState, so the tests that open a panel
    // afterwards also check that the push has left its mark in the shared data.
    static void bossFalls() {
        const msg::BossDieNotify fall{.bossId = 1, .name = "关羽", .vip = 1};
        GetNetSystem().onReceiveCommand(Connection::Game,
                                        protocol::PacketFrame{fall.id, protocol::encode(fall)}.bytes());
    }
};

TEST_F(WarPanels, TheDayStandsInTheBandOfItsLocalHour) {
    struct Case {
        int hour;
        bool tw;
        WarDay day;
    };
    // States 1 to 3 mean that the band of that number is running, and it then counts as its own
    // next band. 4 and 5 are the gaps after the first and the second, and 6 is the time outside
    // them, with band 1 next. The flag moves the bands: hour 10 is state 1 without it and 6 with
    // it.
    for (const auto& [hour, tw, day] : std::initializer_list<Case>{{10, false, {1, 1, true}},
                                                                   {12, false, {4, 2, false}},
                                                                   {23, false, {3, 3, true}},
                                                                   {23, true, {3, 3, true}},
                                                                   {16, true, {2, 2, true}},
                                                                   {16, false, {5, 3, false}},
                                                                   {8, false, {6, 1, false}},
                                                                   {10, true, {6, 1, false}}}) {
        const WarDay found = warDayAt(hour, tw);
        EXPECT_EQ(found.state, day.state) << hour << (tw ? " tw" : "");
        EXPECT_EQ(found.nextBand, day.nextBand) << hour << (tw ? " tw" : "");
        EXPECT_EQ(found.running, day.running) << hour << (tw ? " tw" : "");
    }
    // In state 2 the first band is over, the second is marked as running and the third is blank.
    // State 6 marks all three as over, although the same state names band 1 as the next.
    EXPECT_EQ(bandLabels(2), (std::array<std::string, 3>{"已结束", "*", ""}));
    EXPECT_EQ(bandLabels(4), (std::array<std::string, 3>{"已结束", "", ""}));
    EXPECT_EQ(bandLabels(6), (std::array<std::string, 3>{"已结束", "已结束", "已结束"}));
    EXPECT_STREQ(activityTimes(true)[1], "19:30-20:30");
}

TEST_F(WarPanels, EachRankOfTheBossTakesItsRowAndItsCopperIsWrittenByEachScreensRule) {
    const auto row = [](int id) { return tables()._EventawardDataManager.at(id); };
    // The row is 17 plus the rank: rank 1 takes 18, rank 10 takes 27 and rank 31 takes 48. Rank 40
    // stays at 48 instead of reaching 57, and rank 0, which is no rank, gets row 0 and not 17.
    EXPECT_EQ(bossRankReward(0).row, 0);
    EXPECT_EQ(bossRankReward(1).row, 18);
    // Ranks 10 and 11 stand on either side of a change in the row's layout. The tenth has an item
    // first and its copper second, at quantity[1]; the eleventh has no item, and its copper moves
    // up to quantity[0].
    const BossRankReward tenth = bossRankReward(10);
    EXPECT_EQ(tenth.row, 27);
    EXPECT_EQ(tenth.itemId, row(27).itemid[0]);
    EXPECT_EQ(tenth.copper, row(27).quantity[1]);
    const BossRankReward eleventh = bossRankReward(11);
    EXPECT_EQ(eleventh.itemId, 0);
    EXPECT_EQ(eleventh.copper, row(28).quantity[0]);
    EXPECT_EQ(bossRankReward(31).row, 48);
    EXPECT_EQ(bossRankReward(40).row, 48);

    // The panel turns to ten-thousands from 100000 on, so 99999 is written out, and it shows rank
    // 0 nothing whatever the amount. The ranking turns only above 100000, and the remainder is
    // dropped: 100001 becomes 10万.
    EXPECT_EQ(panelCopper(0, 500000), "0");
    EXPECT_EQ(panelCopper(5, 100000), "10万");
    EXPECT_EQ(panelCopper(5, 99999), "99999");
    EXPECT_EQ(panelCopper(32, 50000), "5万") << "beyond the 31st always in ten-thousands";
    EXPECT_EQ(rankingCopper(100000), "100000");
    EXPECT_EQ(rankingCopper(100001), "10万");
    // More flights than the five are counted as none left, not as -2.
    EXPECT_EQ(teleportsLeft(7), "立刻前往0/5");
}

TEST_F(WarPanels, ARankedNameLongerThanSixCharactersIsCutAfterItsTeamTag) {
    const int32_t second = ArmyId::of(12, 1).value;
    // The limit fits 18 bytes of UTF-8: six Chinese characters of three bytes each, or the letters
    // a to r of the twenty below. A name within it gets neither tag nor dots, and the tag is not
    // counted. Team 1 is tagged 将 and team 0 帅.
    EXPECT_EQ(bossRankName("六个字的名字", second), "六个字的名字");
    EXPECT_EQ(bossRankName("七个字的好名字", second), "(将)七个字的好名...");
    EXPECT_EQ(bossRankName("abcdefghijklmnopqrst", ArmyId::of(12, 0).value), "(帅)abcdefghijklmnopqr...");
    EXPECT_EQ(bossDamageShare(1234, 10000), "12.34%");
    EXPECT_EQ(bossDamageShare(10000, 10000), "100.00%");
}

TEST_F(WarPanels, TheBossPanelSellsNoBuffAtTheTopAndNoTeleportOnceTheFiveAreUsed) {
    // The boss is alive here, so what greys the buttons below is the full buff and the five
    // flights, not his fall.
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    OpenUI(UIType_UIBossEventLayer, {.event = event(1, 14, 14)});
    run(Settled);
    // Until the reply has come the panel does not know the rank and says so.
    EXPECT_EQ(textOf("_topNlabel"), "我的排名:未知");
    answer<msg::BossShow>({.buff = 100, .teleports = 5, .rank = 10, .rewardTaken = 0});
    settle();
    EXPECT_EQ(textOf("_attackBuff"), "攻击力+100%");
    EXPECT_EQ(textOf("_times"), "立刻前往0/5");
    EXPECT_EQ(textOf("_topNlabel"), "我的排名:10");
    EXPECT_EQ(textOf("_rewardMoneyCount"), panelCopper(10, bossRankReward(10).copper));
    EXPECT_EQ(textOf("_rewardItemCount"), "X " + std::to_string(bossRankReward(10).itemCount));
    // A dim button still takes taps, which is how the flight below can tell its reason.
    EXPECT_FALSE(node<Button>("_attackAddButton").bright());
    EXPECT_FALSE(node<Button>("_flyButton").bright());
    EXPECT_EQ(shown("_getRewardButton"), nullptr) << "only a dead boss pays its ranks";
    tap("_attackAddButton");
    tap("_flyButton");
    run(0.2);
    EXPECT_TRUE(shows("飞行次数已用完")) << "the dim flight tells why";
    settle();
    EXPECT_FALSE(waiting());
    // The word for gold appears in the question that asks for payment, so its absence shows that
    // neither tap offered a sale.
    EXPECT_FALSE(shows("元宝"));
}

// The boss may fall while the lord is asked to pay for a rally, or before he taps it: either way he is told why, and
// the panel goes on showing the buff he has, whatever the refusal carries.
TEST_F(WarPanels, ARallyThatTheBossesFallBarsOrTheServerRefusesSaysWhyAndKeepsTheBuffShown) {
    // Enough for both rallies at 50 each, so a lack of gold cannot be what stops them.
    GetPlayer()._Gold = 10000;
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    OpenUI(UIType_UIBossEventLayer, {.event = event(1, 14, 14)});
    run(Settled);
    answer<msg::BossShow>({.buff = 20, .teleports = 1, .rank = 3, .rewardTaken = 0});
    settle();
    const std::array<const char*, 2> tips{"魔王伏诛", "鼓舞失败"};
    const struct {
        int32_t result;
        const char* tip;
    } refusals[] = {{msg::BossAttackBuff::BossFallen, tips[0]}, {GX_EFAIL, tips[1]}};
    // Both tips are looked for in each round, so the wrong one showing fails as well as the right
    // one missing.
    for (const auto& [result, tip] : refusals) {
        SCOPED_TRACE(result);
        tap("_attackAddButton");
        settle();
        ASSERT_TRUE(shows("是否花费50元宝，使用鼓舞？"));
        tap("_confirmButton");
        ASSERT_TRUE(waiting());
        // The refusal carries a buff of 0, while the lord has 20. A panel that copied the field
        // without looking at the result would show +0%.
        answer<msg::BossAttackBuff>({.result = result, .buff = 0});
        run(0.2);
        for (const char* shown : tips)
            EXPECT_EQ(shows(shown), shown == tip) << shown;
        EXPECT_EQ(textOf("_attackBuff"), "攻击力+20%");
        // The tip has to be gone before the next round, which checks that it does not show.
        settle();
    }

    // The health is changed without a push, so the tap itself has to look at the state before it
    // asks for gold.
    writeMapData()._bossState->hp = 0;
    tap("_attackAddButton");
    run(0.2);
    EXPECT_TRUE(shows("魔王伏诛")) << "a fallen boss's rally tells why";
    EXPECT_FALSE(shows("元宝")) << "and asks for nothing";
    EXPECT_FALSE(waiting());
    EXPECT_EQ(textOf("_attackBuff"), "攻击力+20%");
}

// The panel follows the boss's fall: its rally and flight go grey as the push comes, and still tell why when tapped;
// opened after the fall they are grey from the first.
TEST_F(WarPanels, TheBossPanelGreysItsRallyAndFlightAsTheBossFalls) {
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    // With a buff of 20 and one flight used, both buttons start bright, and only the fall can grey
    // them or give the flight its tip.
    openBossPanel({.buff = 20, .teleports = 1, .rank = 3, .rewardTaken = 0});
    EXPECT_TRUE(node<Button>("_attackAddButton").bright());
    EXPECT_TRUE(node<Button>("_flyButton").bright());
    bossFalls();
    settle();
    EXPECT_FALSE(node<Button>("_attackAddButton").bright());
    EXPECT_FALSE(node<Button>("_flyButton").bright());
    tap("_flyButton");
    run(0.2);
    EXPECT_TRUE(shows("魔王伏诛"));
    CloseUI(UIType_UIBossEventLayer, Closing::AtOnce);

    // This reply has no buff and no flights used, so the grey can come only from the fall
    // remembered in the map data.
    openBossPanel();
    EXPECT_FALSE(node<Button>("_attackAddButton").bright());
    EXPECT_FALSE(node<Button>("_flyButton").bright());
}

// The panel's title tells of the boss's coming while he stands and of his fall once he has fallen: as the push comes,
// and from the first when it opens after the fall or on the dead boss's rewards. The preview tells of his coming.
TEST_F(WarPanels, TheBossPanelsTitleTellsOfTheFall) {
    const auto title = [] { return textOf("_bossTitle"); };
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    // The three openings are the preview, the living boss and the dead boss's rewards. The state
    // says alive in all of them, so for the last the title must follow from the event and not from
    // the health.
    const struct {
        std::optional<MapEvent> event;
        bool fallen;
    } openings[] = {{std::nullopt, false}, {event(1, 14, 14), false}, {event(7, 20, 20), true}};
    for (const auto& [opened, fallen] : openings) {
        SCOPED_TRACE(opened ? opened->typeId : 0);
        OpenUI(UIType_UIBossEventLayer, {.event = opened});
        run(Settled);
        // The preview sends no request, so there is nothing to answer.
        if (opened) answer<msg::BossShow>({.buff = 0, .teleports = 0, .rank = 3, .rewardTaken = 0});
        settle();
        EXPECT_EQ(title(), fallen ? "魔王伏诛" : "魔王降临");
        CloseUI(UIType_UIBossEventLayer, Closing::AtOnce);
        settle();
    }

    openBossPanel();
    bossFalls();
    settle();
    EXPECT_EQ(title(), "魔王伏诛") << "as the boss falls";
    CloseUI(UIType_UIBossEventLayer, Closing::AtOnce);
    settle();

    openBossPanel();
    EXPECT_EQ(title(), "魔王伏诛") << "opened after the fall";
}

TEST_F(WarPanels, TheBossPanelWithoutAnEventIsAPreviewThatAsksNothing) {
    // Nothing is asked here, so the panel can settle without a reply. The rally is disabled
    // outright, not merely dimmed as it is for a fallen boss.
    open(UIType_UIBossEventLayer, {});
    EXPECT_FALSE(waiting());
    EXPECT_EQ(textOf("_rewardTime"), "00:00");
    EXPECT_EQ(shown("_getRewardButton"), nullptr);
    EXPECT_FALSE(node<Button>("_attackAddButton").enabled());
}

TEST_F(WarPanels, ADeadBossPaysItsRankOnceAndAnUnrankedLordNothing) {
    // The same event is put in the list and handed to the panel, because the end of the test looks
    // in the list to see that the refused claim has left it there.
    writeMapData()._eventList[7] = event(7, 20, 20);
    OpenUI(UIType_UIBossEventLayer, {.event = writeMapData()._eventList[7]});
    run(Settled);
    // Rank 0 is a lord without a place in the ranking: both amounts are zero and the claim is
    // disabled.
    answer<msg::BossShow>({.rank = 0});
    settle();
    EXPECT_EQ(textOf("_rewardMoneyCount"), "0");
    EXPECT_EQ(textOf("_rewardItemCount"), "X 0");
    EXPECT_FALSE(node<Button>("_getRewardButton").enabled()) << "rank 0";
    CloseUI(UIType_UIBossEventLayer, Closing::AtOnce);

    OpenUI(UIType_UIBossEventLayer, {.event = writeMapData()._eventList[7]});
    run(Settled);
    answer<msg::BossShow>({.rank = 3, .rewardTaken = 0});
    settle();
    tap("_getRewardButton");
    ASSERT_TRUE(waiting());
    // The claim is refused as a duplicate. The button must not come back to life with the reply,
    // or the lord could go on asking.
    answer<msg::BossRankAward>({.result = GX_EDUP});
    settle();
    EXPECT_FALSE(node<Button>("_getRewardButton").enabled()) << "stays grey until the panel opens again";
    EXPECT_TRUE(writeMapData()._eventList.contains(7)) << "a refusal changes nothing";
}

TEST_F(WarPanels, TheLastBlowsResultShowsBothRewardsAndNoNextFightAfterTheFive) {
    // The boss's state still has health, so the next fight is dim only because five flights are
    // used.
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    open(UIType_UIBossEndLayer,
         {.result = BossFightResult{.kind = 1, .damage = 700, .rewards = {{2, 5000}, {20025, 1}}, .teleportsUsed = 5}});
    EXPECT_EQ(textOf("_hurtDesText"), std::string("你对魔王") + BossName + "造成700的伤害");
    EXPECT_EQ(textOf("_rewardValueText1"), "5000");
    EXPECT_EQ(textOf("_rewardValueText2"), "X 1");
    EXPECT_EQ(shown("_bossEndBg1"), nullptr);
    EXPECT_FALSE(node<Button>("_nextFightButton").bright());
    CloseUI(UIType_UIBossEndLayer, Closing::AtOnce);
    settle();

    // Now only one flight is used, so the fall alone has to dim the button.
    writeMapData()._bossState->hp = 0;
    open(UIType_UIBossEndLayer, {.result = BossFightResult{.damage = 5, .rewards = {{2, 40}}, .teleportsUsed = 1}});
    EXPECT_EQ(textOf("_rewardValueText"), "40");
    EXPECT_FALSE(node<Button>("_nextFightButton").bright()) << "the boss is dead";
}

TEST_F(WarPanels, TheResultsDimNextFightTellsWhyAndLeavesTheResultUp) {
    // The boss's fall outweighs the flights spent; no state at all is a boss whose rank reward was taken.
    const struct {
        std::optional<int32_t> hp;
        int used;
        const char* tip;
    } cases[] = {{10, 5, "飞行次数已用完"}, {0, 1, "魔王伏诛"}, {0, 5, "魔王伏诛"}, {std::nullopt, 1, "魔王伏诛"}};
    for (const auto& [hp, used, tip] : cases) {
        SCOPED_TRACE(tip);
        auto& boss = writeMapData()._bossState;
        // Cleared first, so that the round without health really has no state and not the one left
        // by the round before.
        boss.reset();
        if (hp) boss = BossState{.id = 1, .hp = *hp, .maxHp = 100};
        open(UIType_UIBossEndLayer, {.result = BossFightResult{.damage = 5, .teleportsUsed = used}});
        tap("_nextFightButton");
        run(0.2);
        EXPECT_TRUE(shows(tip));
        settle();
        EXPECT_TRUE(shown("_okButton2")) << "still up";
        EXPECT_FALSE(shows("是否花费")) << "nothing to pay for";
        CloseUI(UIType_UIBossEndLayer, Closing::AtOnce);
        settle();
    }
}

TEST_F(WarPanels, TheResultsNextFightGreysOnceTheBossFallsWhileThePopupStands) {
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    open(UIType_UIBossEndLayer, {.result = BossFightResult{.damage = 5, .rewards = {{2, 40}}, .teleportsUsed = 1}});
    EXPECT_TRUE(node<Button>("_nextFightButton").bright());
    // The push carries a health of 0 of 100, and the test does not write the state itself: the
    // open popup has to follow what the push changes.
    test::deliver(msg::BossStateNotify{1, 0, 100}, Connection::Map);
    settle();
    EXPECT_FALSE(node<Button>("_nextFightButton").bright()) << "a flight to a fallen boss is refused";
    tap("_nextFightButton");
    run(0.2);
    EXPECT_TRUE(shows("魔王伏诛"));
    settle();
    EXPECT_FALSE(shows("是否花费")) << "nothing to pay for";
}

TEST_F(WarPanels, TheBossViewsRankingGivesEachLordsDamageAsAShareOfTheBossesHealth) {
    // The server's boss fights each team with an army of its own, far weaker than the boss: the shares of all lords
    // together are those of the boss's health that is gone, never more than the whole.
    writeMapData()._bossState = BossState{.id = 1, .hp = 2000, .maxHp = 10000};
    open(UIType_UIBattleMapBoss);
    FightInfo record;
    // The army's health of 500 is the trap: 5000 damage measured against it would be 1000%.
    // Against the boss's 10000 the shares are 50% and 30%, together the 8000 that he has lost. The
    // record goes in before the list, so the wrong figure is already there to be taken.
    record.defender.teams.push_back({.hero_id = 5504, .hero_hp_max = 500, .hero_hp = 500});
    DispatchEvent(GameEvent_GuoZhan_BothPlayerInfo, record);
    test::deliver(msg::BossDmgListNotify{{{101, MapSide::Shu, "甲", 5000}, {102, MapSide::Wei, "乙", 3000}}},
                  Connection::Map);
    run(1);
    std::vector<std::string> shares;
    // Walks the whole scene, as each row of the ranking has a text of the same name. A hidden node
    // is skipped with all its children, so rows that are not shown add no share.
    const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
        if (!node.visible()) return;
        if (node.name() == "_stateText") shares.push_back(node.as<engine::Text>().string());
        for (const auto& child : node.childrenInDrawOrder())
            visit(*child);
    };
    visit(engine::director().scene());
    EXPECT_THAT(shares, testing::UnorderedElementsAre("50.00%", "30.00%"));
}

TEST_F(WarPanels, OnlyAStartedEventFightOpensItsViewAndARunningOneRefusesAtOnce) {
    // Counted before any fight starts, to compare with after each refusal. The scope of the round
    // is still alive at that check, so the refusal itself must have ended the wait.
    const size_t listening = ListenerCount(GameEvent_EventFightPushed);
    for (const int32_t refusal : {1, 2, WarRefused}) {
        engine::Scope starting;
        startRefreshBattle(UprisingEvent, 530017, starting,
                           [](int, const FightInfo&) { OpenUI(UIType_UIBattleBossYellowBand, {}); });
        // Starting a fight takes two requests, first the team and then the beginning, and the
        // answers follow that order.
        answer<msg::MapTeam>({});
        answer<msg::YellowBegin>({.result = refusal});
        settle();
        EXPECT_FALSE(isUIOpen(UIType_UIBattleBossYellowBand)) << refusal;
        EXPECT_EQ(ListenerCount(GameEvent_EventFightPushed), listening) << "a refused fight waits no more";
    }
    // With this state for the city the start is turned down on the spot, with a tip and no
    // request. The callback can be empty, since no fight begins.
    writeMapData()._peaceState[530017] = {530017, 2};
    engine::Scope starting;
    startRefreshBattle(DemonStarEvent, 530017, starting, {});
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(shows("已有主公在剿灭魔星，请耐心等待。"));
    // The award is reached through two tables: the event's row, 16 or 21, names the award row,
    // whose first item counts.
    EXPECT_EQ(eventFightAward(UprisingEvent).itemId,
              tables()._EventawardDataManager.at(tables()._eventDataManager.at(16).awardid).itemid[0]);
    EXPECT_EQ(eventFightAward(DemonStarEvent).itemId,
              tables()._EventawardDataManager.at(tables()._eventDataManager.at(21).awardid).itemid[0]);
}

TEST_F(WarPanels, AnEventFightsViewShowsTheRecordPushedForItBeforeOrAfterItsStartWasAnswered) {
    for (const int kind : {UprisingEvent, DemonStarEvent})
        for (const bool pushedFirst : {true, false}) {
            SCOPED_TRACE(fmt::format("kind {}, pushed first {}", kind, pushedFirst));
            engine::Scope starting;
            startRefreshBattle(kind, 530017, starting, [kind](int outcome, const FightInfo& record) {
                OpenUI(UIType_UIBattleBossYellowBand, {.kind = kind, .win = outcome, .record = record});
            });
            answer<msg::MapTeam>({});
            FightInfo record;
            record.attacker.name = fmt::format("Attacker{}", kind);
            // The name differs by kind and the level by the order of arrival, the flag adding 1,
            // so a record left over from an earlier round would be noticed.
            record.defender.level = 40 + kind + pushedFirst;
            // The record comes on Map1 and the reply on Game, so either may arrive first. A record
            // that comes early has to be kept until the start is answered, and an early answer has
            // to wait for its record.
            const auto push = [&] {
                if (kind == UprisingEvent)
                    test::deliver(msg::YellowBandFightInfo{{record}}, Connection::Map1);
                else
                    test::deliver(msg::BossStarFightInfo{{record}}, Connection::Map1);
            };
            if (pushedFirst) push();
            if (kind == UprisingEvent)
                answer<msg::YellowBegin>({.win = 1});
            else
                answer<msg::BossStarBegin>({.win = 1});
            run(0.1);
            if (!pushedFirst) push();
            settle();
            ASSERT_TRUE(isUIOpen(UIType_UIBattleBossYellowBand));
            EXPECT_THAT(textOf("_attackNameLabel"), testing::HasSubstr(record.attacker.name));
            EXPECT_EQ(textOf("_defenderLevelLabel"), fmt::format("lv.{}", record.defender.level));
            CloseUI(UIType_UIBattleBossYellowBand, Closing::AtOnce);
            settle();
        }
}

// The fog fight's header names the two sides of the record pushed for that fight: the fog army's level and the head
// of its first hero, whatever fight of a city was pushed meanwhile and whichever fight against the fog came before.
TEST_F(WarPanels, AFogFightsHeaderShowsTheFogArmyOfItsOwnRecord) {
    // The view plays the fight for some seconds, so the team gets attack, speed, health, soldiers
    // and a place besides the hero whose head is checked.
    const auto side = [](int level, int32_t hero) {
        FightSide side{.name = "迷雾", .level = level};
        side.teams.push_back({.hero_id = hero,
                              .hero_attack = 50,
                              .hero_attack_speed = 100,
                              .hero_hp = 800,
                              .soldier_id = 10001,
                              .soldier_attack = 5,
                              .soldier_attack_speed = 100,
                              .soldier_hp = 60,
                              .soldier_num = 10,
                              .x = 11,
                              .y = 25});
        return side;
    };
    const auto headOf = [](int32_t hero) { return GetArmyIconName(tables()._CharacterDataManager.at(hero)); };
    struct Fight {
        int zone;
        int level;
        int32_t hero;
    };
    logIn();
    // Level and hero differ between the two fights, so a header kept from the first would fail in
    // the second.
    for (const auto& [zone, level, hero] : {Fight{7, 15, 5589}, Fight{11, 18, 5566}}) {
        SCOPED_TRACE(fmt::format("zone {}", zone));
        writeMapData()._fogEncounter = {.zone = zone, .fogId = 5000};
        // The server leaves the fight's start unanswered: the test answers it, after the record it pushes.
        server().world().runCommand(fmt::format("stall {}", int(msg::FogBegin::id)));
        OpenUI(UIType_UIBattleMapFog);
        // The reply needs a request to meet, so the test waits until the start is in flight before
        // it pushes the record and answers.
        runUntil([] { return GetNetSystem().packets().GetMsgPacket(msg::FogBegin::id)->inFlight(); });
        FightInfo record{.seed = 7};
        record.attacker = side(40, 5624);
        record.attacker.name = "常山少主";
        record.defender = side(level, hero);
        test::deliver(msg::FogFightInfoNotify{{record}}, Connection::Map1);
        answer<msg::FogBegin>({.win = 1, .percent = 0});
        run(3);
        ASSERT_TRUE(isUIOpen(UIType_UIBattleMapFog));
        // The record names the defender 迷雾, so this label is the header's own and not copied from
        // the record.
        EXPECT_EQ(textOf("_defenderNameLabel"), "迷雾军");
        EXPECT_EQ(textOf("_defenderLevelLabel"), fmt::format("lv.{}", level));
        EXPECT_EQ(node<Sprite>("_defenderHeadImage").frame()->name, headOf(hero));
        // The sides of a city's battle, pushed while the fog fight plays, are not this fight's.
        FightInfo city = record;
        // Level 33 and hero 5624 belong to neither fog army, so a header that took them over would
        // show it.
        city.defender = side(33, 5624);
        DispatchEvent(GameEvent_GuoZhan_BothPlayerInfo, city);
        run(0.5);
        EXPECT_EQ(textOf("_defenderLevelLabel"), fmt::format("lv.{}", level));
        EXPECT_EQ(node<Sprite>("_defenderHeadImage").frame()->name, headOf(hero));
        CloseUI(UIType_UIBattleMapFog, Closing::AtOnce);
        settle();
    }
}

class MapEventPanels : public WarPanels {
protected:
    // The panels hang on a map view made from its layout alone. The two event buttons are shown by
    // hand, so that an accepted claim has a button to take away.
    MapEventPanels() {
        _map = &engine::director().scene().add<View>("UIWorldMap1.csb");
        for (const char* button : {"_mieguoButton", "_treasureButton"})
            _map->setShown(button, true);
    }
    // The scene owns the view; the fixture only points to it.
    View* _map = nullptr;
};

TEST_F(MapEventPanels, AFinishedWarIsClaimedByTheWinnersAndOnlyAnAcceptedClaimTakesTheButton) {
    // The list holds the lords still living, numbered 30 plus their country. 30, the lord of Shu,
    // is missing.
    writeMapData()._masterList = {31, 32};
    writeMapData()._eventList[5] = event(5, 23, 23, 0, 0); // Shu defended and lost
    session().g_CountryID = 0;
    showDestroyCountry(*_map);
    settle();
    EXPECT_FALSE(node<Button>("_reciveButton").enabled()) << "the defender lost";
    tap("_closeBtn");
    settle();

    // Country 2 did not defend and the defender lost, so this lord is among the winners.
    session().g_CountryID = 2;
    showDestroyCountry(*_map);
    settle();
    ASSERT_TRUE(node<Button>("_reciveButton").enabled());
    tap("_reciveButton");
    // A claim also asks for the team first, so each tap needs two answers.
    answer<msg::MapTeam>({});
    answer<msg::MapSubmitEvent>({.result = GX_EFAIL});
    settle();
    EXPECT_TRUE(writeMapData()._eventList.contains(5));
    EXPECT_TRUE(_map->bind("_mieguoButton").visible());
    EXPECT_NE(shown("_reciveButton"), nullptr) << "the panel stays";

    tap("_reciveButton");
    answer<msg::MapTeam>({});
    // A reply left at its defaults means success. Only now may the event, the map's button and the
    // panel go.
    answer<msg::MapSubmitEvent>({});
    settle();
    EXPECT_FALSE(writeMapData()._eventList.contains(5));
    EXPECT_FALSE(_map->bind("_mieguoButton").visible());
    EXPECT_EQ(shown("_reciveButton"), nullptr);
}

TEST_F(MapEventPanels, TheSchedulePanelPlaysItsPopOutAndGoesHalfASecondAfterItsClose) {
    createMapActivity(*_map);
    settle();
    ASSERT_NE(shown("_warTimeText"), nullptr);
    tap("_closeBtn");
    // The two looks stand on either side of the half second, at 0.4 s and 0.55 s. Settling here
    // could run past the moment that is checked.
    run(0.4);
    EXPECT_NE(shown("_warTimeText"), nullptr) << "still there once its pop-out has ended";
    run(0.15);
    EXPECT_EQ(shown("_warTimeText"), nullptr);
}

TEST_F(MapEventPanels, ARunningWarMarksEachCountrysLordByTheListOfTheLiving) {
    writeMapData()._masterList = {30, 32}; // Wei's lord has fallen
    writeMapData()._eventList[5] = event(5, 8, 8, 0);
    showDestroyCountry(*_map);
    settle();
    // Frame 2 marks a fallen lord and frame 1 a living one. Shu defends with 30 on the list, and
    // the attackers are Wei, whose 31 is missing, and the country of 32.
    EXPECT_EQ(node<Sprite>("_attackMasterState1").frame()->name, "UI_mgz_zhuangtai_2.png");
    EXPECT_EQ(node<Sprite>("_attackMasterState2").frame()->name, "UI_mgz_zhuangtai_1.png");
    EXPECT_EQ(node<Sprite>("_defineMasterState").frame()->name, "UI_mgz_zhuangtai_1.png");
    EXPECT_FALSE(node<Button>("_reciveButton").enabled());
}

TEST_F(MapEventPanels, OneTreasureCityStandsAloneAndAHolderOfNoCountryHasTheSmallFrame) {
    // Side 4 is none of the countries 0 to 2, so there is no flag to show and the frame is the
    // small one. With one event in the list the second panel has nothing to hold.
    writeMapData()._eventList[9] = event(9, 3, 3, 4);
    showUniverseTreasure(*_map);
    settle();
    EXPECT_EQ(shown("_treaSurePanel2"), nullptr);
    EXPECT_EQ(node<Sprite>("_countryImage1").frame()->name, "null.png");
    EXPECT_FLOAT_EQ(node<Button>("_tereasureFrameImage1").size().width, 134);
    tap("_closeButton");
    settle();
    // Two more seconds give a countdown that had outlived the panel time to tick.
    run(2);
    EXPECT_EQ(shown("_timeLable"), nullptr) << "its countdown went with it";
}

} // namespace
} // namespace velmora
