/*
 * Checks how the replies of the online gift, the copper draw and the daily tasks change the
 * player's data and which events they raise. Some tests ask the server and wait for its answer;
 * the daily task test hands replies to the client directly, so that it can choose the refusals
 * itself. Waiting times are counted against the surroundings' clock, which a test moves by hand.
 */
#include "main/Config/TableDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/SevenTaskDataManager.h"
#include "main/ServerData/TaskServerDataManager.h"
#include "protocol/messages/Activities.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

using testing::Each;
using testing::ElementsAre;

class ActivityReplies : public test::OnlineRun {
protected:
    void SetUp() override { logIn(); }

    PlayerSelfData& player() { return GetPlayer(); }
};

TEST_F(ActivityReplies, TheLoginFillsTheWindowsChainsAndTargets) {
    EXPECT_EQ(GetGlobalData()._actTimes.size(), 7u);
    EXPECT_EQ(player()._onlineId, 1);
    const int wait = tables()._onlineGift.at(1).type;
    // The data hold the moment the gift falls due, not the seconds left: the clock at login plus
    // the wait from row 1.
    EXPECT_EQ(player()._onlineCd, int64_t(surroundings.time) + wait);
    EXPECT_FALSE(GetTaskServerDataManager().taskData().empty());
    EXPECT_EQ(player()._sevenRechargeList.size(), 7u);
}

TEST_F(ActivityReplies, EveryChainReplyMovesTheGiftOnAndRaisesItsEvent) {
    int updates = 0;
    AddEvent(GameEvent_UIOnlineGift_Updated, scope, [&updates] { ++updates; });
    std::optional<msg::TakeOnlineGift::Reply> refused;
    SendMsg<msg::TakeOnlineGift>({1}, scope, [&](const auto& reply) { refused = reply; });
    runUntil([&] { return updates == 1; });
    EXPECT_EQ(player()._onlineId, 1) << "too early, and still told";

    // Moves the clock by exactly the wait of gift 1; the next claim is then granted, and the wait
    // of gift 2 counts from this new time.
    surroundings.time += tables()._onlineGift.at(1).type;
    EXPECT_EQ(ask<msg::TakeOnlineGift>({1}).result, 0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(player()._onlineId, 2);
    EXPECT_EQ(player()._onlineCd, int64_t(surroundings.time) + tables()._onlineGift.at(2).type);
}

TEST_F(ActivityReplies, ACopperDrawReportsItsMultipleAndCopper) {
    std::vector<WealthDraw> draws;
    AddEvent(GameEvent_UIRecruitWealth_Drawn, scope, [&draws](const WealthDraw& draw) { draws.push_back(draw); });
    const int32_t copper = player()._Silver;
    const auto reply = ask<msg::BuyGold>();
    ASSERT_EQ(reply.result, 0);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].crit, reply.crit);
    EXPECT_EQ(player()._Silver, copper + draws[0].copper);
    EXPECT_EQ(player()._BuyGoldTimes, 1);
    EXPECT_EQ(player()._LuckyTimes, 1);
}

TEST_F(ActivityReplies, OnlyAGrantedDailyClaimMarksItsTaskAndRedrawsWithNoScreenOpen) {
    int redraws = 0;
    AddEvent(GameEvent_MyselfInfoChange, scope, [&redraws] { ++redraws; });
    for (const int32_t refusal : {PacketState::GX_EDUP, PacketState::GX_EFAIL, PacketState::GX_EPARAM})
        test::answer<msg::DailyTaskAward>({3}, {refusal});
    // A granted reply for task 0 matches no entry and changes nothing.
    test::answer<msg::DailyTaskAward>({0}, {});
    EXPECT_THAT(player()._DailyTaskReardStates, Each(0));
    EXPECT_EQ(redraws, 0);

    test::answer<msg::DailyTaskAward>({3}, {});
    EXPECT_THAT(player()._DailyTaskReardStates, ElementsAre(0, 0, 1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(redraws, 1);

    // An entry already set to 32 is neither overwritten with 1 nor redrawn, so the count of
    // redraws stays at 1.
    player()._DailyTaskReardStates[5] = 1 << 5;
    test::answer<msg::DailyTaskAward>({5}, {});
    EXPECT_EQ(player()._DailyTaskReardStates[5], 1 << 5) << "the value push came first and stands";
    EXPECT_EQ(redraws, 1);
}

} // namespace
} // namespace velmora
