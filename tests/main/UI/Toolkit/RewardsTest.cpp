/*
 * Follows what a player is given or buys: the reward pop-up and its tiles, the level-up show, the
 * energy dialog and the currency bar. Rewards and levels arrive by direct calls, by events or from
 * the test server, and the tests look in the scene for what opened. Timing matters, as some
 * windows ignore taps until their entrance is over. Others must stay closed, or be held back,
 * while something else has the screen.
 */
#include "main/Config/DataConstDefine.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/EnergyDialog.h"
#include "main/UI/Toolkit/LevelUp.h"
#include "main/UI/Toolkit/NetworkDialogs.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/UI/Toolkit/RewardRow.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

using namespace testing;

struct RewardsTest : test::ScreenRun {
    static Node& scene() { return engine::director().scene(); }

    // Returns the first match in table order, so equal conditions give the same id each time; the
    // tests rely on this when they compare ids. A table without a match throws instead of giving
    // an id that is not there.
    static int itemWhere(const std::function<bool(const PropRow&)>& wanted) {
        for (const PropRow& item : tables()._PropDataManager)
            if (wanted(item)) return item.id;
        throw engine::Error("no such item");
    }
    static int itemOf(int quality) {
        return itemWhere([quality](const PropRow& item) { return item.quality == quality && !item.isHeroSoul(); });
    }
    static std::vector<Node*> tiles() {
        return FindNodes(scene(), [](Node& node) { return dynamic_cast<AwardItem*>(&node); });
    }
};

TEST_F(RewardsTest, ThePopUpSortsItsItemsAndWaitsForTheLast) {
    int confirmed = 0;
    // Given out of order on purpose: the items must come out by falling quality, 5, 4, 3, with the
    // currencies after them.
    showGetProps(
        {{CurrencyItemId::Copper, 25000}, {itemOf(3), 1}, {itemOf(5), 2}, {CurrencyItemId::Gold, 50}, {itemOf(4), 3}},
        "扫荡奖励", [&] { ++confirmed; });
    run(0.6);
    // Tapped while the tiles are still arriving, so it must neither confirm nor close. The same
    // tap counts a second later.
    tap("_commitBtn");
    EXPECT_EQ(confirmed, 0);

    run(1);
    shot("reward-popup");
    std::vector<int> ids;
    for (Node* tile : tiles())
        ids.push_back(tile->as<AwardItem>().itemId());
    ASSERT_THAT(ids, ElementsAre(itemOf(5), itemOf(4), itemOf(3), CurrencyItemId::Copper, CurrencyItemId::Gold));
    EXPECT_EQ(tiles()[0]->worldPosition().x, 315);
    // The fifth tile stands at the same x as the first: a row holds four, and the next one starts
    // below.
    EXPECT_EQ(tiles()[4]->worldPosition().x, 315);
    tap("_commitBtn");
    EXPECT_EQ(confirmed, 1);
    EXPECT_THAT(tiles(), IsEmpty());
}

TEST_F(RewardsTest, AReusedTileLosesItsMarksAndOpensTheRightTip) {
    Node& slot = scene().add();
    slot.setPosition({120, 300});
    // A hero soul puts marks on the sprite as child nodes. The second item shown in the same slot
    // has none, so any child left over would belong to the first.
    AwardItem::at(slot).show({itemWhere(&PropRow::isHeroSoul), 3});
    EXPECT_THAT(node("_awardSprite").children(), Not(IsEmpty()));
    tap("_awardSprite");
    settle();
    tap("_confirmButton");

    AwardItem::at(slot).show({itemOf(4), 12345});
    EXPECT_THAT(node("_awardSprite").children(), IsEmpty());
    // Large amounts are cut to ten-thousands and thousands: 12345 is one 万 and 2 thousands, and
    // the 345 is dropped.
    EXPECT_EQ(textOf("_amountText"), "1万2");
    tap("_awardSprite");
    run(0.1);
    shot("item-tip");
    EXPECT_GT(node("_tipName").worldPosition().x, 120);
    engine::input().tap({900, 20});
    EXPECT_FALSE(shown("_tipName"));
}

TEST_F(RewardsTest, TheLevelUpShowHoldsWhatFollowsUntilItIsDismissed) {
    logIn();
    server().command("set demo level 30");
    runUntil([] { return levelUpState().gLevelUpShow; });
    int level = 0;
    levelUpState().gLevelUpCallBack = [&](int reached) { level = reached; };
    // A tap right after the show opens is ignored, and the callback must not run yet; 1.5 seconds
    // later the same tap dismisses the show and passes on the level.
    engine::input().tap({100, 100});
    EXPECT_EQ(level, 0);
    run(1.5);
    shot("level-up");
    engine::input().tap({100, 100});
    EXPECT_EQ(level, 30);
    EXPECT_FALSE(levelUpState().gLevelUpShow || shown("_level"));

    // While the fog encounter runs, a level rise is kept in heldBack with both its levels instead
    // of being shown over it.
    writeMapData()._fogEncounter.running = true;
    showMaxLevel({30, 31});
    EXPECT_FALSE(shown("_level"));
    EXPECT_EQ(levelUpState().heldBack, (LevelRise{30, 31}));
}

TEST_F(RewardsTest, NothingStaysOverTheLoginScreen) {
    // Opens a pop-up by the event and asks for a level-up on top of it; the leaving event must
    // clear both, and the flag that says a show is on.
    DispatchEvent(GameEvent_RewardsGranted, std::vector<ItemAmount>{{CurrencyItemId::Gold, 5}});
    showMaxLevel({1, 2});
    ASSERT_TRUE(shown("_commitBtn"));
    DispatchEvent(GameEvent_LeavingScreens);
    EXPECT_FALSE(shown("_commitBtn") || shown("_level") || levelUpState().gLevelUpShow);
}

TEST_F(RewardsTest, NoAwardOpensBeneathTheDialogOfALostConnection) {
    // One shown before the dialog goes as it opens; one that comes while it stands, as at the end of a fight played
    // on beneath it, does not open at all; once the player has confirmed it, awards open again.
    showGetProps({{CurrencyItemId::Gold, 5}});
    ASSERT_TRUE(shown("_commitBtn"));
    RelinkTip();
    settle();
    EXPECT_FALSE(shown("_commitBtn"));
    showGetProps({{CurrencyItemId::Gold, 5}});
    run(1);
    EXPECT_FALSE(shown("_commitBtn"));
    ASSERT_TRUE(shows("你被网络打败了，请回城！"));
    tap("_confirmButton");
    settle();
    ASSERT_FALSE(shows("你被网络打败了，请回城！"));
    showGetProps({{CurrencyItemId::Gold, 5}});
    EXPECT_TRUE(shown("_commitBtn"));
}

TEST_F(RewardsTest, EnergyIsBoughtFromTheBarUpToTheDailyLimit) {
    logIn();
    Node& top = scene().add();
    top.setY(540);
    showQucickBuy(true, 0, 0, &top);
    const VipRow& vip = tables()._VipDataManager.at(GetPlayer()._VIPLevel);
    // Read before anything is bought, as the expected totals are counted from these.
    const int energy = GetPlayer()._Energy, gold = GetPlayer()._Gold;
    EXPECT_EQ(textOf("_silverText"), "48万");

    tap("_energyAdd");
    settle();
    // Two taps more than the day allows. The energy and the price below are reckoned for
    // energytimes purchases, so the extra taps must add nothing.
    for (int taps = 0; taps < vip.energytimes + 2; ++taps)
        tap("_addButton");
    shot("energy");
    tap("_confirmButton");
    settle();
    EXPECT_EQ(textOf("_energyText"), fmt::format("{}/{}", energy + vip.energytimes * vip.energynum, vip.tilimax));
    EXPECT_EQ(textOf("_goldText"), std::to_string(gold - tables().energyPrice(0, vip.energytimes)));
    shot("currency-bar");

    createEnergyInfo();
    settle();
    // The day's purchases are used up by now: the dialog says so, and confirming sends no request
    // to the server.
    tap("_confirmButton");
    EXPECT_TRUE(shown("_maxNum"));
    EXPECT_FALSE(GetNetSystem().busy());
}

TEST_F(RewardsTest, TheCurrencyBarMovesBetweenParentsAndOutlivesThem) {
    EXPECT_EQ(showQucickBuy(false, 0, 0), nullptr);
    Node& below = scene().add();
    Node& above = scene().add();
    showQucickBuy(true, 0, 0, &below);
    showQucickBuy(true, 0, 0, &above);
    // gPreParent gives the parent the bar had before its last move. It went from below to above,
    // so this brings it back to below.
    EXPECT_EQ(showQucickBuy(true, 0, 0, gPreParent())->parent(), &below);
    // Removes the parent while the bar is inside it. The bar must survive that: it can still be
    // shown without a parent, and then be attached to another one.
    below.remove();
    EXPECT_EQ(showQucickBuy(true, -50, 0)->parent(), nullptr) << "there is no HUD bar";
    EXPECT_TRUE(showQucickBuy(true, 0, 0, &above)->shown());
}

} // namespace
} // namespace velmora
