#include "engine/widgets/Widget.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Navigation/HubArguments.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

struct ClaimButtonsTest : test::ScreenRun {
    ClaimButtonsTest() { logIn(); }

    /// A claim button that refuses must look so too, not only ignore the touch.
    static void expectLooks(std::string_view name, bool allowed) {
        const auto& button = node<engine::Widget>(name);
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
    DispatchEvent(GameEvent_MyselfInfoChange);
    settle();
    expectLooks("_receiveBtn", false);
}

TEST_F(ClaimButtonsTest, AFeatsBoxBelowItsMeritIsGreyAndAReachedOneIsNot) {
    GetPlayer()._featsValue = 0;
    open(UIType_Feats, {});
    for (const char* box : {"_awardButton1", "_awardButton5"})
        expectLooks(box, false);

    GetPlayer()._featsValue = 1'000'000;
    DispatchEvent(GameEvent_MyselfInfoChange);
    settle();
    expectLooks("_awardButton1", true);
}

} // namespace
} // namespace velmora
