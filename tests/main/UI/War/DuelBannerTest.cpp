/*
 * Tests the banner that announces duels, from the waiting state through a duel to its result. It
 * is driven by began and end events alone, and the number sent with an end decides whether the
 * banner closes or stays.
 */
#include "main/GameEvent/WarEvents.h"
#include "main/ServerData/Session.h"
#include "protocol/ArmyId.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class DuelBanner : public test::ScreenRun {
protected:
    DuelBanner() { logIn(); }

    // The lord's side is known by his uid within the id, here with team slot 1, shown as "(将)";
    // the guard's id is a plain 9.
    DuelSides duel(bool ownAttacks) const {
        const DuelSide own{.type = 0, .id = ArmyId::of(session().gUid, 1).value, .name = "我", .vip = 3, .level = 30};
        const DuelSide other{.type = 3, .id = 9, .name = "禁卫军", .vip = 0, .level = 40};
        return ownAttacks ? DuelSides{own, other} : DuelSides{other, own};
    }
};

TEST_F(DuelBanner, TheOwnSideIsLeftAndADuelAnnouncedMeanwhileKeepsTheBannerWaiting) {
    OpenUI(UIType(UIType_UIChallenge));
    settle();
    DispatchEvent(GameEvent_UIChallenge_Began, duel(false));
    settle();
    EXPECT_EQ(textOf("_selfName"), "(将)我") << "the own team's tag, though it defends";
    EXPECT_EQ(textOf("_otherName"), "禁卫军");
    EXPECT_EQ(textOf("_selfLevel"), "lv.30");

    DispatchEvent(GameEvent_UIChallenge_Began, duel(true));
    // Ends the first duel while the second is on.
    DispatchEvent(GameEvent_UIChallenge_End, 1);
    run(3.5);
    EXPECT_TRUE(isUIOpen(UIType_UIChallenge)) << "the second duel is still on";
    EXPECT_NE(shown("Button_1"), nullptr) << "back to waiting";

    DispatchEvent(GameEvent_UIChallenge_End, 0);
    run(1);
    EXPECT_TRUE(isUIOpen(UIType_UIChallenge)) << "the result shows for a while";
    run(3);
    EXPECT_FALSE(isUIOpen(UIType_UIChallenge));
}

TEST_F(DuelBanner, AGrantedWatchOnlyHidesTheWatchButton) {
    OpenUI(UIType(UIType_UIChallenge));
    settle();
    DispatchEvent(GameEvent_UIChallenge_Began, duel(true));
    DispatchEvent(GameEvent_UIChallenge_End, 3);
    // Longer than the banner stayed after the final result in the test above, so an end with 3
    // does not start its closing.
    run(4);
    EXPECT_TRUE(isUIOpen(UIType_UIChallenge));
    EXPECT_EQ(shown("Button_1"), nullptr);
}

} // namespace
} // namespace velmora
