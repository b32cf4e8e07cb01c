/*
 * Checks that claim buttons, marks and box pictures follow the lord's data. The tests write fields
 * of the player model and open the screen. Where the data changes while the screen is open, they
 * dispatch GameEvent_MyselfInfoChange or feed in a server reply, then let the screen settle before
 * they look again.
 */
#include "engine/widgets/ListView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Navigation/HubArguments.h"
#include "protocol/messages/Activities.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

struct ClaimButtonsTest : test::ScreenRun {
    // The login comes before a test body runs, so the fields a test writes are laid over the data
    // of a logged-in lord.
    ClaimButtonsTest() { logIn(); }

    /// A claim button that refuses must look so too, not only ignore the touch.
    static void expectLooks(std::string_view name, bool allowed) {
        const auto& button = node<engine::Widget>(name);
        // Taking touches and looking bright are two separate states of a widget, so both are
        // compared.
        EXPECT_EQ(button.enabled(), allowed) << name;
        EXPECT_EQ(button.bright(), allowed) << name << (allowed ? " looks refused" : " looks claimable");
    }
};

TEST_F(ClaimButtonsTest, TheFirstRechargeGiftGreysOnceClaimed) {
    GetPlayer()._firstRecharge = 60;
    GetPlayer()._firstReceived = 0;
    open(UIType_UIFirstRecharge);
    expectLooks("_receiveBtn", true);

    GetPlayer()._firstReceived = 1;
    // The field was written directly, so the event is what tells the open screen to look at it
    // again.
    DispatchEvent(GameEvent_MyselfInfoChange);
    settle();
    expectLooks("_receiveBtn", false);
}

TEST_F(ClaimButtonsTest, AFeatsBoxBelowItsMeritIsGreyAndAReachedOneIsNot) {
    GetPlayer()._featsValue = 0;
    open(UIType_Feats, {});
    // No merit at all must leave both the first and the last of these boxes grey.
    for (const char* box : {"_awardButton1", "_awardButton5"})
        expectLooks(box, false);

    GetPlayer()._featsValue = 1'000'000;
    DispatchEvent(GameEvent_MyselfInfoChange);
    settle();
    expectLooks("_awardButton1", true);
}

TEST_F(ClaimButtonsTest, TheFeatsFillUpGreysAtTheCapAndStillSaysSo) {
    GetPlayer()._featsValue = 0;
    open(UIType_Feats, {});
    expectLooks("_fullFeatsButton", true);

    // At the cap the tap answers "功勋已满", so the button takes it, but it looks as if it sold nothing more.
    GetPlayer()._featsValue = 1'000'000;
    DispatchEvent(GameEvent_MyselfInfoChange);
    settle();
    // The two states part here, so expectLooks(), which wants them equal, cannot be used.
    const auto& fill = node<engine::Widget>("_fullFeatsButton");
    EXPECT_TRUE(fill.enabled());
    EXPECT_FALSE(fill.bright()) << "the fill-up looks for sale at the cap";
}

TEST_F(ClaimButtonsTest, ACumulativeTierShowsItsButtonItsMarkOrItsThresholdAlone) {
    // Tier 1 claimed, tier 2 reached, tier 3 and on not.
    GetPlayer()._rmbNum = int(tables().editionCumulativeCharge().at(2).rmb);
    // The bit with the tier's own number marks it as claimed: 1 << 1 is tier 1, and tier 2 would
    // be 1 << 2.
    GetPlayer()._rmbReceivedBox = 1 << 1;
    open(UIType_UICumuRecharge);
    const auto& list = node<engine::ListView>("_listView");
    ASSERT_GE(list.itemCount(), 3u);
    struct Looks {
        bool button, mark, threshold;
    };
    // One row for each tier, from tier 1, which is item 0 of the list. Exactly one of the three is
    // true in each row.
    const Looks expected[] = {{false, true, false}, {true, false, false}, {false, false, true}};
    for (size_t tier = 0; tier < std::size(expected); ++tier) {
        engine::Node& row = list.item(tier);
        EXPECT_EQ(row.get("_receiveBtn").visible(), expected[tier].button) << "tier " << tier + 1;
        EXPECT_EQ(row.get("_receivedSprite").visible(), expected[tier].mark) << "tier " << tier + 1;
        EXPECT_EQ(row.get("_moneyText").visible(), expected[tier].threshold) << "tier " << tier + 1;
        EXPECT_EQ(row.get("_huobiSprite").visible(), expected[tier].threshold) << "tier " << tier + 1;
    }
}

TEST_F(ClaimButtonsTest, ADailyBoxShowsClaimedOnTheGrantedReplyWhoeverAsked) {
    // Takes the count that box 1 asks for from the table, so the box is reached but not yet
    // claimed.
    GetPlayer()._PassPveTimes = tables()._dailyTaskDataManager.at(1).times;
    open(UIType_DailyTask);
    // Reads the picture anew at each call, because a redraw can replace the sprite's frame.
    const auto box = [] { return node<engine::Sprite>("_boxImage1").frame()->name; };
    EXPECT_EQ(box(), "UI_gx_baoxiang_01.png");

    // A refused reply must leave the picture alone. No button was tapped, so the screen has to
    // react to the reply itself and not to a request of its own.
    test::answer<msg::DailyTaskAward>({1}, {PacketState::GX_EDUP});
    settle();
    EXPECT_EQ(box(), "UI_gx_baoxiang_01.png");

    test::answer<msg::DailyTaskAward>({1}, {});
    settle();
    EXPECT_EQ(box(), "UI_gx_baoxiang_03.png");
}

} // namespace
} // namespace velmora
