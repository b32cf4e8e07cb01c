/*
 * Tests the view of a city's battle: its buttons for a watcher and a fighter, its two queues, when
 * it closes, and whose side is marked as the lord's. The queues are written to the map data first,
 * and refresh() then announces them, as the view redraws on that event. The marks also need the
 * pushed record of a fight, which names the country on either side.
 */
#include "main/GameEvent/WarEvents.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/War/UIBattleMapPvp.h"
#include "protocol/ArmyId.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

constexpr int32_t Shenfang = 460015;

class CityBattleView : public test::ScreenRun {
protected:
    CityBattleView() {
        logIn();
        writeMapData().gSubscribecity = Shenfang;
        writeMapData()._BuidId[Shenfang] = {Shenfang, 0, 1};
    }

    // The id is built from the lord's uid and team slot 0, which the view shows as the tag "(帅)"
    // before the name.
    static BattlePlayerData lord(int32_t uid, std::string name, uint8_t side, uint8_t state = 0) {
        BattlePlayerData entry;
        entry._Guid = ArmyId::of(uid, 0).value;
        entry._PlayerName = std::move(name);
        entry._Country = side;
        entry._State = state;
        return entry;
    }

    void refresh() {
        DispatchEvent(GameEvent_GuoZhan_BattlePlayerList);
        settle();
    }
};

TEST_F(CityBattleView, AWatcherFromElsewhereGetsNoActionsAndLongNamesAreCutOnWholeCharacters) {
    open(UIType_UIBattleMapPvp, {.inBattle = false});
    EXPECT_EQ(shown("_challengeButton"), nullptr);
    EXPECT_EQ(shown("_bottomBg"), nullptr);
    EXPECT_NE(shown("_returnPvpButton"), nullptr);

    auto& data = writeMapData();
    // Seven characters of three bytes each in UTF-8. The tag takes 5 bytes and four characters 12,
    // which makes 17; a fifth would make 20, over the limit of 18.
    data._attackerPlayerInfoList = {lord(7, "一二三四五六七", 1, 1)};
    BattlePlayerData guard;
    // A guard of this type has no name of its own here, and the view gives it one.
    guard._Type = 2;
    data._defenderPlayerInfoList = {guard};
    refresh();
    EXPECT_EQ(textOf("_attackTeamNum"), "队伍：1");
    EXPECT_TRUE(shows("(帅)一二三四...")) << "18 bytes at most, then the dots";
    EXPECT_TRUE(shows("守城军"));

    // An id of no team of the lord's is shown without a team's tag.
    BattlePlayerData stray = lord(8, "乙", 1);
    stray._Guid = 700'000'008;
    data._attackerPlayerInfoList.push_back(stray);
    refresh();
    EXPECT_TRUE(shows("乙"));
}

TEST_F(CityBattleView, AnEmptiedQueueSendsTheViewAwayExceptWhileADuelIsWatched) {
    open(UIType_UIBattleMapPvp, {.inBattle = true});
    EXPECT_NE(shown("_challengeButton"), nullptr);
    auto& data = writeMapData();
    data._attackerPlayerInfoList = {lord(7, "甲", 1)};
    // One empty queue is enough to end the battle, though the attacker still has a team.
    data._defenderPlayerInfoList = {};
    writeMapData().gchallengeFlag = true;
    refresh();
    EXPECT_TRUE(isUIOpen(UIType_UIBattleMapPvp)) << "a duel's replay is watched";
    writeMapData().gchallengeFlag = false;
    refresh();
    EXPECT_FALSE(isUIOpen(UIType_UIBattleMapPvp));
    // The fallback of -1 keeps a missing value from passing for the 0 that is expected.
    EXPECT_EQ(writeMapData().gSubscribecity.value_or(-1), 0) << "it stops following the city";
}

TEST_F(CityBattleView, DashNeedsTheOwnQueueLonger) {
    open(UIType_UIBattleMapPvp, {.inBattle = true});
    auto& data = writeMapData();
    const int own = session().g_CountryID;
    // Two teams against two: equal queues are not enough, the own one must be strictly longer.
    data._attackerPlayerInfoList = {lord(7, "甲", uint8_t(own)), lord(8, "乙", uint8_t(own))};
    data._defenderPlayerInfoList = {lord(9, "丙", uint8_t((own + 1) % 3)), lord(10, "丁", uint8_t((own + 1) % 3))};
    refresh();
    tap("_dartButton");
    run(0.2);
    EXPECT_TRUE(shows("己方部队不足， 无法突进"));
    EXPECT_TRUE(isUIOpen(UIType_UIBattleMapPvp));
}

/// A lord who watches a city's battle finds his own country's side marked as his, be it the attacker or the
/// defender, and a battle of two other countries marked by who attacks and who defends.
TEST_F(CityBattleView, TheLordsCountryIsMarkedHisWhicheverSideItHolds) {
    open(UIType_UIBattleMapPvp, {.inBattle = false});
    // Countries run from 0 to 2, so the remainder yields the two others: for 1 they are 2 and 0.
    const int own = session().g_CountryID, other = (own + 1) % 3, third = (own + 2) % 3;
    const auto marks = [&] {
        return std::pair{node<engine::Sprite>("_attackMark").frame()->name,
                         node<engine::Sprite>("_defenderMark").frame()->name};
    };
    // Queues and record name the same countries, the queues going first. Each call replaces both,
    // so the three cases can share one open view.
    const auto watch = [this](int attacker, int defender) {
        auto& data = writeMapData();
        data._attackerPlayerInfoList = {lord(7, "甲", uint8_t(attacker))};
        data._defenderPlayerInfoList = {lord(9, "丙", uint8_t(defender))};
        refresh();
        FightInfo record;
        record.attacker.side = attacker;
        record.defender.side = defender;
        DispatchEvent(GameEvent_GuoZhan_BothPlayerInfo, record);
        settle();
    };
    watch(other, own);
    // A defending lord gets a coloured pair of marks, while the case below, where he attacks, has
    // a pair of its own.
    EXPECT_EQ(marks(), (std::pair<std::string, std::string>("UI_zd_theirs_red.png", "UI_zd_ours_blue.png")))
        << "another country attacks the lord's city";
    watch(own, other);
    EXPECT_EQ(marks(), (std::pair<std::string, std::string>("UI_zd_ours.png", "UI_zd_theirs.png")));
    watch(other, third);
    EXPECT_EQ(marks(), (std::pair<std::string, std::string>("UI_zd_attacker.png", "UI_zd_defender.png")))
        << "neither side is the lord's";
}

} // namespace
} // namespace velmora
