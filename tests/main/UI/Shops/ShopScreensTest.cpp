/*
 * Drives the store, the mystery shop and the VIP screen as a logged-in lord. Each test writes the
 * lord's state or the shop's model on the client, opens a screen and reads its widgets by name. A
 * changed model reaches an open screen through a dispatched event or with the passing of time, so
 * a run or settle stands between a change and its checks.
 */
#include "engine/widgets/PageView.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/MDiscountShop.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Navigation/HubArguments.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

struct ShopScreensTest : test::ScreenRun {
    ShopScreensTest() { logIn(); }

    // A button counts as allowed when it both takes touches and is drawn bright, so one that is
    // only greyed, or only disabled, already fails.
    static bool allowed(std::string_view name) {
        const auto& button = node<engine::Widget>(name);
        return button.enabled() && button.bright();
    }
};

TEST_F(ShopScreensTest, TheGiftTabOpensFromVipOneWithAPlaceForEachLevel) {
    GetPlayer()._VIPLevel = 0;
    open(UIType_StoreUI, {});
    tap("_pageButton2");
    run(0.5);
    EXPECT_TRUE(shows("VIP1可开启"));
    EXPECT_TRUE(shows("初级招贤令")) << "the items stay";

    GetPlayer()._VIPLevel = 3;
    tap("_pageButton2");
    settle();
    EXPECT_TRUE(shows("VIP3礼包"));
    EXPECT_FALSE(shows("VIP4礼包")) << "a gift above the lord's level leaves its place empty";
    EXPECT_EQ(textOf("_itemName"), "VIP1礼包") << "the first gift is in the buy dialog";
}

TEST_F(ShopScreensTest, TheMysteryShopsPanelFollowsThePushAndBuyBuysWhatItShows) {
    open(UIType_UIMystery);
    const DiscountItem* selected = discountShop().findItemById(2);
    ASSERT_NE(selected, nullptr);
    // Takes a pack that the slot does not hold, so that the shown name has to change: 2 if pack 1
    // is there, otherwise 1.
    const int other = selected->packid == 1 ? 2 : 1;
    const std::string before = textOf("_curName");

    // The slot of the selection is rolled anew, and then sold.
    const DiscountItem rolled[] = {{2, other, false}};
    discountShop().updateItems(rolled);
    DispatchEvent(GameEvent_DiscountNotify);
    run(0.1);
    EXPECT_NE(textOf("_curName"), before);
    EXPECT_EQ(textOf("_packPrice"), std::to_string(tables()._mysteryShopConfig.at(other).price));
    EXPECT_TRUE(allowed("_buyBtn"));

    const DiscountItem sold[] = {{2, other, true}};
    discountShop().updateItems(sold);
    DispatchEvent(GameEvent_DiscountNotify);
    run(0.1);
    EXPECT_FALSE(allowed("_buyBtn"));
    EXPECT_TRUE(shown("_overPanel3"));
}

TEST_F(ShopScreensTest, TheRefreshIsFreeOnceTheCoolDownHasPassedAndClosedWhenTheLadderIsUsed) {
    PlayerSelfData& lord = GetPlayer();
    lord._VIPLevel = 0;
    // As many refreshes are used as VIP 0 grants, and a time of 0 lies in the past, so only the
    // free refresh can open the button.
    lord._usedDiscount = tables()._VipDataManager.at(0).mysteryshop;
    GetGlobalData()._DiscountTime = 0;
    open(UIType_UIMystery);
    EXPECT_EQ(textOf("_buyText"), "免费刷新");
    EXPECT_TRUE(allowed("_refreshBtn")) << "free, though no paid refresh is left";

    // Two days and five seconds are 172805 seconds. After the run of 1.1 seconds a little over 48
    // hours is still left; without the extra five the text would already start with 47.
    GetGlobalData()._DiscountTime = engine::wallClock().now() + 2 * 86400 + 5;
    run(1.1);
    EXPECT_EQ(textOf("_buyText"), "立即刷新");
    EXPECT_TRUE(textOf("_timeText").starts_with("48:")) << "days count into the hours";
    EXPECT_FALSE(allowed("_refreshBtn"));
}

TEST_F(ShopScreensTest, TheVipPagerHasTwelvePagesBelowVipNineAndFourteenFromIt) {
    for (const auto& [vip, pages] : {std::pair{8, 12u}, std::pair{9, 14u}}) {
        GetPlayer()._VIPLevel = vip;
        open(UIType_VipUI, {.giftClaimable = true, .tab = 1});
        EXPECT_EQ(node<engine::PageView>("_pageView").pageCount(), pages) << vip;
        // Closed before the next round, so that VIP 9 gets a newly opened pager instead of the one
        // built for VIP 8.
        CloseUI(UIType_VipUI, Closing::AtOnce);
        settle();
    }
}

} // namespace
} // namespace velmora
