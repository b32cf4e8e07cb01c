/*
 * Works the purchase dialog and the reward box dialog by touch, and checks their texts, the lord's
 * balance and items, and the analytics calls. The lord is logged in before each test, and the box
 * tests set his fields before they open the dialog, which takes its status from them. Where a
 * reply matters, the test settles after the tap; where nothing may be sent, it looks at the
 * network at once.
 */
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Rewards/UIBoxRewardTip.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "platform/desktop/Script.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

using namespace testing;

constexpr int ArenaOrder = 30020, Soul = 15121;

struct ShopDialogsTest : test::ScreenRun {
    ShopDialogsTest() { logIn(); }

    void hold(std::string_view name, double seconds) {
        // The point is taken once, so press and release land on the same spot even if the node
        // moves meanwhile.
        const Vec2 point = node(name).worldBounds().center();
        engine::input().touchDown(point);
        run(seconds);
        engine::input().touchUp(point);
        run(0.5);
    }
};

TEST_F(ShopDialogsTest, APurchaseIsPaidAndClosesTheDialogButARefusalKeepsIt) {
    const int gold = GetPlayer()._Gold, owned = GetItemDataManager().GetItemCount(ArenaOrder);
    open(UIType_BuyItem, {.goods = {.id = ArenaOrder}});
    tap("_button3");
    shot("buy-dialog");
    // The refusal is used up by the first attempt. The same dialog then buys on the second tap
    // with its count of 2 unchanged.
    server().command("refuse");
    tap("_button1");
    settle();
    EXPECT_TRUE(isUIOpen(UIType_BuyItem));

    tap("_button1");
    settle();
    EXPECT_FALSE(isUIOpen(UIType_BuyItem));
    EXPECT_EQ(GetPlayer()._Gold, gold - 2 * *tables().GetItemPrice(ArenaOrder));
    EXPECT_EQ(GetItemDataManager().GetItemCount(ArenaOrder), owned + 2);

    auto reports = platform::script().takeCalls();
    // With the other calls filtered out, exactly one pair of reports may remain, so the refused
    // attempt must not have reported a purchase.
    std::erase_if(reports, [](const std::string& call) {
        return !call.starts_with("analytics.coinSpent") && !call.starts_with("analytics.itemBought");
    });
    EXPECT_THAT(reports, testing::ElementsAre(fmt::format("analytics.coinSpent(buyitem, 1, {}, {})",
                                                          gold - GetPlayer()._Gold, GetPlayer()._Gold),
                                              "analytics.itemBought(30020, 1, 2)"));
}

TEST_F(ShopDialogsTest, TheSidePanelSpendsHonourAndStays) {
    open(UIType_BuyItem, {.autoClose = true}).OpenItemInfoNotifiaction({Soul, 1, BuyKind::Honour, 400});
    run(0.1);
    tap("_button2");
    // Three at 400 honour each come to 1200 and leave the balance at 0, which is why the next
    // attempt ends in the shortage text.
    EXPECT_EQ(textOf("_buyCount"), "3");
    shot("buy-side-panel");
    tap("_button1");
    settle();
    EXPECT_EQ(GetPlayer()._RongYuZhi, 0);
    tap("_button1");
    EXPECT_TRUE(shows("荣誉不足"));
    tap("_button5");
    EXPECT_TRUE(shown("_warriorName"));
}

TEST_F(ShopDialogsTest, HoldingRepeatsEverFasterUpToTheBounds) {
    open(UIType_BuyItem, {.goods = {.id = ArenaOrder}});
    hold("_button3", 0.1);
    EXPECT_EQ(textOf("_buyCount"), "2");
    hold("_button3", 1);
    // One second adds between 7 and 10 to the count of 2; the range leaves room for the timing of
    // the frames.
    EXPECT_THAT(std::stoi(textOf("_buyCount")), AllOf(Ge(9), Le(12)));
    hold("_button3", 5);
    EXPECT_EQ(textOf("_buyCount"), "99");
    hold("_button4", 5);
    EXPECT_EQ(textOf("_buyCount"), "1");
}

TEST_F(ShopDialogsTest, NothingIsSentWithoutAPriceOrTheGold) {
    auto& dialog = open(UIType_BuyItem, {.goods = {.id = ArenaOrder, .price = 0}});
    tap("_button2");
    tap("_button1");
    // Read without settling, as a request sent by the tap would still be pending here.
    EXPECT_FALSE(GetNetSystem().busy());

    // Two at 4000 make the 8000 that the message names.
    dialog.OpenItemInfoNotifiaction({.id = ArenaOrder, .count = 2, .price = 4000});
    tap("_button1");
    EXPECT_FALSE(GetNetSystem().busy());
    EXPECT_TRUE(shows("元宝不足，需要8000元宝，是否立即充值"));
}

TEST_F(ShopDialogsTest, StageBoxesArePagedWithTheirOwnStates) {
    const auto& boxes = tables()._clearanceRewardConfig;
    // The dialog opens on the box between the claimed one and the unreached one. The steps go back
    // to the claimed box, forward to the open one, and on to the box that _MaxLevel does not reach
    // yet.
    GetPlayer()._stageBoxList = {{boxes.at(1).id, 1}};
    GetPlayer()._MaxLevel = boxes.at(3).id - 1000;
    open(UIType_UIBoxRewardTip, {BoxRewardKind::Stage, 0, false});
    const std::pair<const char*, const char*> steps[] = {
        {"_previousButton", "奖励已领取"}, {"_nextButton", "奖励未领取"}, {"_nextButton", "未达到领取条件"}};
    for (const auto& [arrow, status] : steps) {
        tap(arrow);
        EXPECT_EQ(textOf("_statusText"), status);
    }
    shot("box-stage");
}

TEST_F(ShopDialogsTest, AFeatBoxNeedsItsShareOfTheBand) {
    GetPlayer()._mexpLastLevel = 30;
    // One feat below the threshold, then exactly on it: 675 is enough.
    for (const auto& [feats, status] : {std::pair{674, "未达到领取条件"}, {675, "奖励未领取"}}) {
        GetPlayer()._featsValue = feats;
        open(UIType_UIBoxRewardTip, {BoxRewardKind::Feat, 3, false});
        EXPECT_EQ(textOf("_boxName"), "675功勋宝箱");
        EXPECT_EQ(textOf("_statusText"), status);
        shot("box-feat");
        // Closed at once, so that the next value meets a newly opened dialog.
        CloseUI(UIType_UIBoxRewardTip, Closing::AtOnce);
    }
}

} // namespace
} // namespace velmora
