/*
 * Drives the map's award and battle result panels as a player would, with server replies fed in by
 * hand, and checks the functions behind them on plain values. The award tests write the map data
 * before opening the panel, then tap, answer and read its texts by node name.
 */
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/WorldMap/MapMeritBar.h"
#include "main/UI/WorldMap/Supplies.h"
#include "protocol/messages/Map.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

// Noon of 3 March 2026, which is the 3rd in every time zone of the inhabited world.
constexpr int32_t ThirdOfMarch = 1'772'539'200;

class MapPanels : public test::ScreenRun {
protected:
    /// The server's answer to the request that waits for it.
    template <class M>
    static void answer(const typename M::Reply& reply) {
        GetNetSystem().onReceiveCommand(Connection::Game,
                                        protocol::PacketFrame{M::id, protocol::encode(reply)}.bytes());
    }
};

TEST_F(MapPanels, TheAwardPanelWalksBackThroughTheUnclaimedAwardsAndCloses) {
    GetPlayer()._Level = 30;
    // The panel walks this list from its end: entry 2 shows first, then entry 1, while entry 0 is
    // passed over because its state is already 1.
    writeMapData()._MapAwardList = {{1, 9, 1, ThirdOfMarch}, {1, 5, 0, ThirdOfMarch}, {3, 5, 0, ThirdOfMarch}};
    open(UIType_UIMapAward);
    // Both unclaimed entries carry the same time, so the hour follows the first field: 3 reads
    // 21:00 here, 1 reads 11:00 after the claim.
    EXPECT_EQ(textOf("_mapAwardTitleText"), "主公，您在3月3日21:00获得的军资未领取");
    EXPECT_EQ(textOf("_cityCountText"), "5座");
    EXPECT_EQ(textOf("_cityProduceText"), "800");
    EXPECT_EQ(textOf("_awardMultipleText"), "3倍");
    // Five cities at level 30 produce 800, and the multiple of 3 makes 2400.
    EXPECT_EQ(textOf("_awardAllWealth"), "2400");
    shot("map-award");

    tap("_reciveBtn");
    answer<msg::MapTeam>({});
    answer<msg::MapAward>({});
    settle();
    EXPECT_EQ(writeMapData()._MapAwardList[2].state, 1);
    EXPECT_TRUE(shows("11:00"));
    EXPECT_EQ(textOf("_awardMultipleText"), "1倍");
    EXPECT_EQ(textOf("_awardAllWealth"), "800");

    tap("_reciveBtn");
    answer<msg::MapTeam>({});
    answer<msg::MapAward>({});
    settle();
    EXPECT_FALSE(isUIOpen(UIType_UIMapAward));
}

TEST_F(MapPanels, TheAwardPanelClosesAtOnceWithNothingToClaim) {
    writeMapData()._MapAwardList = {{2, 3, 1, ThirdOfMarch}};
    OpenUI(UIType_UIMapAward);
    settle();
    EXPECT_FALSE(isUIOpen(UIType_UIMapAward));
}

TEST_F(MapPanels, AwardsMultiplyByTheirHour) {
    EXPECT_EQ(cityProduce(5, 30), 800);
    EXPECT_EQ(awardMultiple(2) * cityProduce(5, 30), 1600);
    EXPECT_EQ(awardMultiple(7), 3);
    EXPECT_STREQ(awardHour(7), "21:00");
    // The second entry is the last one with state 0 and the answer is 2, so the result is not a
    // zero-based index.
    EXPECT_EQ(newestUnclaimed({{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 1, 0}}), 2u);
    EXPECT_EQ(newestUnclaimed({{1, 1, 1, 0}}), std::nullopt);
}

TEST_F(MapPanels, TheResultPanelShowsTheSettlement) {
    open(UIType_UIMapBattleRes, {{.kills = 12, .attacks = 3, .defences = 4, .finalBlows = 1, .merit = 12}});
    EXPECT_EQ(textOf("_valueText3"), "12");
    // The labels' numbers do not follow the order of the fields: attacks go to 5, defences to 4.
    EXPECT_EQ(textOf("_valueText5"), "3");
    EXPECT_EQ(textOf("_valueText4"), "4");
    EXPECT_EQ(textOf("_valueText6"), "1");
    EXPECT_EQ(textOf("_valueText8"), "12");
    shot("map-battle-result");
    tap("_close");
    settle();
    EXPECT_FALSE(isUIOpen(UIType_UIMapBattleRes));
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

TEST(MeritChests, TheMarkWaitsForTheFirstReachedChestThatIsClosed) {
    const struct {
        int merit;
        std::array<bool, 5> claimed;
        // Chests count from one, and none waiting is nullopt: 300 merit reaches chests 1 and 2
        // only, so with both claimed nothing waits, though chest 3 is still closed.
        std::optional<int> waiting;
    } cases[] = {{300, {}, 1},
                 {300, {true, false, false, false, false}, 2},
                 {300, {true, true, false, false, false}, std::nullopt},
                 {49, {}, std::nullopt},
                 {1000, {true, true, true, true, false}, 5}};
    for (const auto& [merit, claimed, waiting] : cases)
        EXPECT_EQ(firstWaitingChest(merit, 1000, claimed), waiting) << merit;
}

} // namespace
} // namespace velmora
