/*
 * Drives the checks that stand between a lord's order on the war map and the request sent for it:
 * convening, borrowing soldiers, refilling, flying to the boss and rallying. A test writes the
 * player's and the map's data, calls a check, taps through what it asks, then looks for a request
 * in flight, an open window or a tip. The data must be in place before the call, and a tap waits
 * for settle(), so that the window with its button is open. Later steps of a test start from what
 * earlier ones left in the shared map data.
 */
#include "main/UI/War/CheckEvent.h"
#include "main/GameEvent/WarEvents.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Framework/UITip.h"
#include "protocol/messages/Map.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

constexpr int GuanYu = 5444;

class Checks : public test::ScreenRun {
protected:
    // The gold covers the prices asked here, so a test about a shortage lowers it itself. Rank 101
    // has no free convene, so the first one already costs 300.
    Checks() {
        GetPlayer()._Gold = 10000;
        GetPlayer()._gz = 101;
    }

    /// Whether the request went out and waits for its reply: look before the wait gives up on it.
    template <class M>
    static bool sent() {
        return GetNetSystem().packets().GetMsgPacket<M>()->inFlight();
    }

    // Fills the slot of team 1: these arrays count from 0, while team numbers count from 1.
    static void soldiers(int current, int total, int freeRefills) {
        auto& map = writeMapData();
        map._CurrentSoldierTeam[0] = current;
        map._TotalSoldierTeam[0] = total;
        map._HuiFuCount = freeRefills;
    }
};

TEST_F(Checks, ConvenesAreFreeByPalaceRankAndThenRiseBy300) {
    // Rank 0 has three free convenes: after 2 the text is "1/3", after 3 the price is 300, and
    // after 5 it is 300 * (5 - 3 + 1) = 900. Ranks 3 and 4 have one free, ranks 5 and 101 none,
    // and neither has a rank of -1.
    const struct {
        int rank, used;
        std::string shown;
        int price;
    } cases[] = {{0, 2, "1/3", 0},   {0, 3, "300", 300}, {0, 5, "900", 900},   {3, 0, "1/1", 0},
                 {4, 1, "300", 300}, {5, 0, "300", 300}, {101, 1, "600", 600}, {-1, 0, "300", 300}};
    for (const auto& [rank, used, shown, price] : cases) {
        GetPlayer()._gz = rank;
        GetPlayer()._conventNum = used;
        EXPECT_EQ(getConveneCost(), shown) << rank << " " << used;
        EXPECT_EQ(conveneCost(), price) << rank << " " << used;
    }
}

TEST_F(Checks, BorrowsAreFreeThenPricedInSteps) {
    // The parameter table: three free, then 20, and 100 more after every five paid ones.
    const std::pair<int, std::string> cases[] = {{0, "3/3"}, {2, "1/3"}, {3, "20"}, {7, "20"}, {8, "120"}, {13, "220"}};
    // The text counts what is left, not what is used, until the free ones run out. With 13 used,
    // 10 were paid, which makes two full steps of five: 20 + 2 * 100 = 220.
    for (const auto& [used, shown] : cases) {
        GetPlayer()._ShadowNum = used;
        EXPECT_EQ(getShadowShow(), shown) << used;
    }
    EXPECT_EQ(bossTeleportCost(2), 100);
    EXPECT_EQ(bossTeleportCost(3), 200);
    EXPECT_EQ(bossAttackBuffCost(0), 50);
    EXPECT_EQ(bossAttackBuffCost(40), 100);
}

TEST_F(Checks, AFreeConveneGoesAtOnceAndAPaidOneAsksFirst) {
    GetPlayer()._gz = 0;
    GetPlayer()._conventNum = 1;
    checkConvene();
    EXPECT_TRUE(sent<msg::MapConvene>());
    EXPECT_FALSE(isUIOpen(UIType_TipUI));
}

TEST_F(Checks, AConveneShortOfGoldOffersToRechargeOnceTheQuestionHasGone) {
    GetPlayer()._conventNum = 0;
    // One short of the price. The question still comes first, and the gold is tested once it is
    // confirmed.
    GetPlayer()._Gold = 299;
    checkConvene();
    settle();
    EXPECT_EQ(textOf("_content"), "是否花费300元宝，使用召集？");
    tap("_confirmButton");
    settle();
    EXPECT_TRUE(shows("召集需要300元宝，是否立即充值？"));
    EXPECT_FALSE(sent<msg::MapConvene>());
}

TEST_F(Checks, TickingTheBorrowQuestionOnceStopsItAskingEvenWhenCancelled) {
    GetPlayer()._ShadowNum = 3;
    checkShadow();
    settle();
    EXPECT_EQ(textOf("_content"), "是否花费20元宝，使用借兵？");
    // The tick counts from the tap itself, so the cancel that follows does not undo it.
    tap("_checkBoxButton");
    tap("_cancellButton");
    settle();
    EXPECT_FALSE(sent<msg::Shadow>());

    // The count of borrows is still 3, so this one costs 20 as well; it goes unasked because of
    // the tick, not because it is free.
    checkShadow();
    EXPECT_FALSE(isUIOpen(UIType_TipUI));
    EXPECT_TRUE(sent<msg::Shadow>());
}

TEST_F(Checks, AFreeBorrowGoesWithoutAQuestion) {
    GetPlayer()._ShadowNum = 2;
    checkShadow();
    EXPECT_FALSE(isUIOpen(UIType_TipUI));
    EXPECT_TRUE(sent<msg::Shadow>());
}

TEST_F(Checks, ABorrowShortOfGoldOffersToRechargeAtOnce) {
    GetPlayer()._ShadowNum = 3;
    // One short of 20. Unlike a convene, a borrow tests the gold before it asks about the price.
    GetPlayer()._Gold = 19;
    checkShadow();
    settle();
    EXPECT_TRUE(shows("借兵需要20元宝，是否立即充值？"));
    EXPECT_FALSE(sent<msg::Shadow>());
}

TEST_F(Checks, NeighboursAreWholeIdsOfTheTable) {
    EXPECT_THAT(checkMapCity(500185), testing::Optional(testing::ElementsAre(370178, 440191, 580187, 510173)));
    EXPECT_TRUE(checkMapCity(500185, 370178));
    // 70178 is the tail of the neighbour 370178, so a search for the id as plain text within the
    // row would wrongly find it.
    EXPECT_FALSE(checkMapCity(500185, 70178));
    EXPECT_FALSE(checkMapCity(500185, 500009));
}

// A result of true means that the team is held back. Battle comes before prison, and prison before
// a duel, so the test sets several reasons at once and clears them in that order.
TEST_F(Checks, TheGateNamesTheFirstReasonOfTheTeamItMakesActive) {
    auto& war = writeMapData();
    // The city and battle state of team 2 lie at index 1, but its prison time and duel flag at
    // index 2: the first two count teams from 0, the others use the team's number.
    war.gThreeCitys[1] = 500185;
    war.g_battleStates[1] = 1;
    war.g_teamPrisonTime[2] = 1'900'000'000;
    EXPECT_TRUE(checkPvpAction(2));
    EXPECT_EQ(war.g_teamId, 2);
    EXPECT_EQ(war.gcity, 500185);
    run(0.2);
    EXPECT_TRUE(shows("玩家已上阵"));
    EXPECT_FALSE(shows("俘虏"));

    war.g_battleStates[1] = 0;
    war.g_teamchallengeState[2] = true;
    // Without an argument the check takes the active team, which is still team 2 from the call
    // above.
    EXPECT_TRUE(checkPvpAction());
    run(0.2);
    EXPECT_TRUE(shows("您已被敌方俘虏，无法移动"));

    war.g_teamPrisonTime[2] = 0;
    EXPECT_TRUE(checkPvpAction(2));
    run(0.2);
    EXPECT_TRUE(shows("单挑中，请稍候"));
    EXPECT_FALSE(checkPvpAction(1));
}

TEST_F(Checks, RefillChecksOfferWhatTheLordHas) {
    int refills = 0;
    const auto refill = [&] { ++refills; };

    // Half the soldiers are left. checkMapMove2 steps in only for an empty team, while
    // checkMapMove reports any shortage; together with checkMapMove1 it runs the callback once.
    soldiers(40, 80, 1);
    checkMapMove2(refill);
    EXPECT_EQ(refills, 0) << "a team with soldiers is left alone";
    EXPECT_TRUE(checkMapMove(refill)) << "a free refill for a team short of soldiers";
    checkMapMove1(refill);
    EXPECT_EQ(refills, 1);

    soldiers(0, 80, 0);
    checkMapMove2(refill);
    settle();
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(isUIOpen(UIType_BuyItem)) << "nothing to refill with: a recruit order to buy";
    CloseUI(UIType_BuyItem);
    settle();

    soldiers(80, 80, 2);
    EXPECT_FALSE(checkMapMove(refill)) << "a full team needs nothing";
}

TEST_F(Checks, AFlightTestsTheTeamThatIsPicked) {
    auto& army = GetCharacterServerDataManager();
    // Both teams hold the same hero, so that the prison time of team 2 is what tells them apart.
    army.GetZhenXingData(1)[GuanYu] = {GuanYu, 10156, 1, 1};
    army.GetZhenXingData(2)[GuanYu] = {GuanYu, 10156, 1, 1};
    writeMapData().g_teamPrisonTime[2] = 1'900'000'000;
    int picked = 0;
    // The price confirmed, the team picked by its button.
    const auto flyWith = [&](std::string_view team, int used) {
        // The flight asks twice, first for the price and then for the team, and the callback runs
        // only once a team has been accepted.
        checkBossTeleport(
            600099, [&](int) { ++picked; }, used);
        settle();
        tap("_confirmButton");
        settle();
        tap(team);
    };

    flyWith("_formationButton2", 0);
    settle();
    EXPECT_EQ(picked, 0);
    EXPECT_FALSE(sent<msg::MapTeleport>());

    changeTeam(1);
    flyWith("_formationButton1", 0);
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(sent<msg::MapTeleport>());
    // sent() cannot tell one flight's request from another's, so this one must be out of flight
    // before the last check expects none.
    settle();

    // A team home from its fight against the boss, without soldiers, is refilled first: the server would refuse it.
    soldiers(0, 80, 2);
    flyWith("_formationButton1", 1);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(sent<msg::MapTeleport>()) << "not before the refill";
}

TEST_F(Checks, AFlightThatTheServerRefusesTellsWhy) {
    GetCharacterServerDataManager().GetZhenXingData(1)[GuanYu] = {GuanYu, 10156, 1, 1};
    soldiers(80, 80, 2);
    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    // The loop below compares tips by pointer, so the cases take theirs from this array; equal
    // literals need not share an address. The null of the success case matches none, which demands
    // that no tip shows.
    const std::array<const char*, 3> tips{"魔王伏诛", "飞行次数已用完", "飞行失败"};
    const struct {
        int32_t result;
        const char* tip;
    } cases[] = {{msg::MapTeleport::BossFallen, tips[0]},
                 {PacketState::GX_EMORE, tips[1]},
                 {PacketState::GX_EFAIL, tips[2]},
                 {PacketState::Success, nullptr}};
    for (const auto& [result, tip] : cases) {
        SCOPED_TRACE(result);
        checkBossTeleport(600099, {}, 0);
        settle();
        tap("_confirmButton");
        settle();
        tap("_formationButton1");
        ASSERT_TRUE(sent<msg::MapTeleport>());
        // The change of team is answered before the flight, whose result then decides the tip.
        test::reply<msg::MapTeam>({});
        test::reply<msg::MapTeleport>({.result = result});
        run(0.2);
        for (const char* shown : tips)
            EXPECT_EQ(shows(shown), shown == tip) << shown;
        settle();
    }
}

/// The boss falls while the lord is asked the flight's price, or which team flies once he has agreed it: what he was
/// asked goes at once, he is told why, and nothing is sent. A question asked after the flight's, in its place, stays.
TEST_F(Checks, AFlightOrARallyAskedAboutGoesWhenTheBossFalls) {
    GetCharacterServerDataManager().GetZhenXingData(1)[GuanYu] = {GuanYu, 10156, 1, 1};
    soldiers(80, 80, 2);
    // Needs a boss state already set, since it writes through it. It leaves the boss at 0 hp, so
    // each part below sets a living one again before it asks.
    const auto fall = [] {
        writeMapData()._bossState->hp = 0;
        DispatchEvent(GameEvent_Boss_Fallen);
    };
    const struct {
        const char* what;
        bool agreed; ///< the price was agreed, and the team is asked for
    } cases[] = {{"asked the price", false}, {"asked the team", true}};
    for (const auto& [what, agreed] : cases) {
        SCOPED_TRACE(what);
        writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
        checkBossTeleport(600099, {}, 0);
        settle();
        ASSERT_TRUE(shows("是否花费100元宝，使用飞行？"));
        if (agreed) {
            tap("_confirmButton");
            settle();
            ASSERT_TRUE(shown("_teamTitle"));
        }
        fall();
        run(0.2);
        EXPECT_FALSE(shows("是否花费100元宝，使用飞行？"));
        EXPECT_FALSE(shown("_teamTitle"));
        EXPECT_TRUE(shows("魔王伏诛")) << "he is told why";
        EXPECT_FALSE(sent<msg::MapTeleport>());
        settle();
    }

    {
        SCOPED_TRACE("asked the price of a rally");
        writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
        const std::string question = formatText("是否花费%d元宝，使用鼓舞？", bossAttackBuffCost(0));
        bool paid = false;
        // The callback stands for the payment: it must not run when the boss's fall takes the
        // question away.
        checkBossAttackBuff(0, [&paid] { paid = true; });
        settle();
        ASSERT_TRUE(shows(question));
        fall();
        run(0.2);
        EXPECT_FALSE(shows(question));
        EXPECT_TRUE(shows("魔王伏诛")) << "he is told why";
        EXPECT_FALSE(paid);
        settle();
    }

    writeMapData()._bossState = BossState{.id = 1, .hp = 10, .maxHp = 100};
    checkBossTeleport(600099, {}, 0);
    settle();
    // This question takes the place of the flight's, so the fall finds no flight being asked
    // about: it closes nothing and gives no tip.
    showConfirm("另一个问题", {});
    settle();
    fall();
    run(0.2);
    EXPECT_TRUE(shows("另一个问题")) << "only the flight's own question goes";
    EXPECT_FALSE(shows("魔王伏诛"));
}

} // namespace
} // namespace velmora
