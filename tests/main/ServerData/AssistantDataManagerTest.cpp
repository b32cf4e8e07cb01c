/*
 * Checks the daily assistant: how many timed activities remain, whether a card can be claimed, how
 * many drill slots are free, and how the chore list is ordered. Each test writes the clock, player
 * fields or table rows that the answer is derived from, and then asks the manager. Inputs have to
 * be in place before UpdateData, which builds the list read afterwards.
 */
#include "main/ServerData/AssistantDataManager.h"

#include "app/config/BuildSettings.h"
#include "tests/support/ModelFixture.h"

namespace velmora {
namespace {

using Assistant = test::ModelFixture;

TEST_F(Assistant, TimedActivitiesRunOutByTheLocalClock) {
    constexpr int Friday = 1, Saturday = 2, Sunday = 3; // of March 2024
    struct Case {
        Chore chore;
        bool tw, boss;
        int day, hour, minute, left;
    };
    using enum Chore;
    // A world boss round is used up when its hour ends or when the boss is gone. On Friday at
    // 10:30 in the default edition, 2 remain with the boss alive and 1 without; at 11:00 it is 1
    // even with the boss alive. The Tw edition has other hours and days.
    for (const Case& c : std::initializer_list<Case>{{WorldBoss, false, false, Friday, 9, 59, 2},
                                                     {WorldBoss, false, true, Friday, 10, 30, 2},
                                                     {WorldBoss, false, false, Friday, 10, 30, 1},
                                                     {WorldBoss, false, true, Friday, 11, 0, 1},
                                                     {WorldBoss, false, false, Friday, 14, 30, 0},
                                                     {WorldBoss, false, true, Friday, 15, 0, 0},
                                                     {WorldBoss, true, false, Friday, 12, 30, 1},
                                                     {WorldBoss, true, true, Friday, 19, 45, 1},
                                                     {WorldBoss, true, false, Friday, 19, 45, 0},
                                                     {WorldBoss, true, true, Friday, 21, 10, 0},
                                                     {Treasure, false, false, Saturday, 23, 0, 1},
                                                     {Treasure, false, false, Friday, 21, 0, 0},
                                                     {Treasure, true, false, Friday, 21, 59, 1},
                                                     {CountryWar, false, false, Saturday, 20, 59, 1},
                                                     {CountryWar, false, false, Saturday, 21, 0, 0},
                                                     {CountryWar, false, false, Sunday, 22, 0, 1}}) {
        buildSettings().SETUP_LANGUAGE = c.tw ? Edition::Tw : Edition::Default;
        _now = engine::toUnixSeconds({.year = 2024, .month = 3, .day = c.day, .hour = c.hour, .minute = c.minute});
        // A new manager for each case, so that a boss reported in one does not carry over into the
        // next.
        AssistantDataManager assistant;
        assistant.SetBossExistState(c.boss);
        // A later false must not take back an earlier true: the rows with a living boss still
        // expect its round to count.
        assistant.SetBossExistState(false);
        EXPECT_EQ(assistant.GetGuozhanActivityTimes(c.chore), c.left)
            << int(c.chore) << " at " << c.hour << ":" << c.minute;
    }
}

TEST_F(Assistant, CardsPayOnceADayWhileValid) {
    struct Case {
        int today, month, monthClaim, permanent, permanentClaim;
        ChoreState state;
    };
    using enum ChoreState;
    for (const Case& c : std::initializer_list<Case>{{0, 0, 0, 0, 0, Unavailable},
                                                     {129, 100, 128, 0, 0, ToDo},
                                                     {130, 100, 129, 0, 0, Unavailable},
                                                     {110, 100, 110, 50, 109, ToDo},
                                                     {110, 100, 110, 50, 110, Done}}) {
        player()._curDayTime = c.today;
        player()._buyMonthTime = c.month;
        player()._lastReceiveMonthTime = c.monthClaim;
        player()._buyForeverTime = c.permanent;
        player()._lastReceiveForeverTime = c.permanentClaim;
        EXPECT_EQ(AssistantDataManager::GetMonthCardState(), c.state) << "on day " << c.today;
    }
}

TEST_F(Assistant, SoldiersHaveAtMostNineDrillSlots) {
    defineUnit(1);
    defineUnit(10001);
    // One hero and one soldier are training, so each group has one slot taken.
    army().CreateLeader(1)._TrainType = 2;
    army().CreateSoldier(10001)._TrainType = 1;
    EXPECT_EQ(AssistantDataManager::GetEmptyTrainCount(), 8);

    VipRow vip;
    vip.trainnum = 12;
    editableTables()._VipDataManager.set(9, vip);
    player()._VIPLevel = 9;
    // Heroes have 12 - 1 = 11 free slots. Soldiers are capped at nine, so 9 - 1 = 8 are free, 19
    // together; without the cap it would be 22.
    EXPECT_EQ(AssistantDataManager::GetEmptyTrainCount(), 19);
}

TEST_F(Assistant, TheListPutsWhatIsDoneLast) {
    for (const Chore chore :
         {Chore::SignIn, Chore::VipGift, Chore::Convoy, Chore::Tavern, Chore::Smithy, Chore::Palace}) {
        AssistantRow row;
        row.id = int(chore);
        editableTables()._AssistantConfig.set(row.id, row);
    }
    player()._signToday = 5;
    // Bit 4 belongs to day 5, so today's sign-in is already done.
    player()._signBox = 1 << 4;
    player()._runWagonTimes = 4;
    player()._officalTimes = 1;
    GetGlobalData()._RecruitTime[5] = _now + 1;
    // A cooldown ending exactly now is over. Of the two recruit times only this one gives a free
    // refresh, while both smelting times are still ahead.
    GetGlobalData()._RecruitTime[6] = _now;
    GetGlobalData()._SmeltTime[2] = GetGlobalData()._SmeltTime[3] = _now + 9;
    GetAssistantDataManager().UpdateData();

    std::vector<std::string> lines;
    for (const AssistantEntry& entry : GetAssistantDataManager().GetAssitantData())
        lines.push_back(fmt::format("{} {}{}", int(entry.id), entry.desc, entry.times));
    // Open chores come first and finished ones last, by ascending id within each group. The VIP
    // gift that is not yet available ranks with the open ones.
    EXPECT_THAT(lines, testing::ElementsAre("2 未开通0", "11 免费刷新次数:1", "14 今日剩余挑战次数:4", "1 已签到0",
                                            "8 今日可运镖次数:0", "12 免费刷新次数:0"));
}

} // namespace
} // namespace velmora
