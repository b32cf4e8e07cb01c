/*
 * Checks which rewards count as claimed, claimable or out of reach, and when an activity is over
 * or shows a dot. Each test sets the player's counters and bit masks, the table rows, the activity
 * windows and the clock _now, and then asks the States functions, which take no model argument and
 * read this shared state. Claimed rewards are kept as bits, but the lowest bit does not mean the
 * same in every mask, so check the offset before changing one.
 */
#include "main/Game/States.h"
#include "app/config/BuildSettings.h"

#include "tests/support/ModelFixture.h"

namespace velmora::States {
namespace {

using enum ClaimState;
using testing::ElementsAre;

class RewardStates : public test::ModelFixture {
protected:
    static RechargeTierRow tier(double money) {
        RechargeTierRow row;
        row.rmb = money;
        return row;
    }
    // The times are narrowed to 32 bits, so these Unix seconds must lie before 2038.
    static void open(ActivityWindowId id, int64_t begin, int64_t ended) {
        GetGlobalData()._actTimes[id] = {id, int32_t(begin), int32_t(ended)};
    }
};

TEST_F(RewardStates, LevelGiftsUseTheBitOfTheirRowAndEndAtAGap) {
    for (const int row : {1, 2, 3, 5})
        editableTables()._levelGiftConfig.set(row, {.id = row, .lv = row * 10});
    player()._Level = 20;
    player()._levelGiftReceived = 0b11;
    // Bit 1 belongs to row 1, so 0b11 marks only that gift as received; bit 0 has no row. Level 20
    // reaches row 2 but not row 3. Row 5 lies behind the gap at 4 and is not listed, nor does it
    // keep the gifts from being over below.
    EXPECT_THAT(getLevelAwardStates(), ElementsAre(RECEIVED, RECEIVE, UNRECEIVED));
    EXPECT_TRUE(checkStateLevelGift());
    EXPECT_FALSE(isOverLevelGift());

    player()._levelGiftReceived = 0b1110;
    EXPECT_TRUE(isOverLevelGift());
}

TEST_F(RewardStates, TheFundCountsOnlyOnceBought) {
    editableTables()._fundConfig.set(1, {.id = 1, .lv = 10});
    player()._Level = 10;
    // Bit 0 says that the fund was bought and bit 1 that row 1 was claimed. 0b10 therefore gives
    // nothing: without the purchase the fund is neither claimable nor over.
    for (const auto& [mask, claimable, over] :
         {std::tuple{0b00, false, false}, {0b10, false, false}, {0b01, true, false}, {0b11, false, true}}) {
        player()._fundBox = mask;
        EXPECT_EQ(checkStateGrowFund(), claimable) << mask;
        EXPECT_EQ(isOverGrowFund(), over) << mask;
    }
}

TEST_F(RewardStates, SevenDayRechargeExpiresButKeepsWhatWasReached) {
    for (int day = 1; day <= 7; ++day)
        editableTables()._sevenDayRechargeConfig.set(day, tier(30));
    player()._sevenTargetDay = 2;
    player()._sevenRechargeList = {{0, {0, 29}}, {1, {1, 30}}, {2, {2, 0}}, {3, {3, 99}}};
    // The list counts days from 0, the function from 1. Day 1 ended at 29 of 30 and timed out,
    // while day 2 reached 30 and stays claimable. Day 4 has its 99 but has not come yet, and day 5
    // has no entry.
    EXPECT_THAT((std::vector{getSevenRechargeState(1), getSevenRechargeState(2), getSevenRechargeState(3),
                             getSevenRechargeState(4), getSevenRechargeState(5)}),
                ElementsAre(TIMEOUT, RECEIVE, UNRECEIVED, UNRECEIVED, std::nullopt));

    player()._sevenTargetDay = 7;
    EXPECT_FALSE(isOverSevenRecharge());
    // Here bit 0 is day 1, so 0b1010 claims days 2 and 4, the only two that reached their 30.
    player()._sevenRechargeBox = 0b1010;
    EXPECT_TRUE(isOverSevenRecharge());
}

TEST_F(RewardStates, SignInCountsOnlyTheDaysUpToToday) {
    for (int box = 1; box <= 5; ++box)
        editableTables()._signRewardConfig.set(box, {.id = box, .days = box * 3});
    player()._signToday = 5;
    player()._signBox = 0b1'0000'1011;
    EXPECT_EQ(getSignState(3), ITEM_STATE_UNCHECKED);
    EXPECT_EQ(getSignState(5), ITEM_STATE_NORMAL);
    // The mask has days 1, 2, 4 and 9, and day 9 lies after today, the 5th. Three signed days fall
    // short of the 6 that box 2 asks for.
    EXPECT_EQ(getTotalSignCount(), 3);
    EXPECT_EQ(getAccItemState(2), ACC_STATE_NO_AWARD);

    player()._signBox = 0b11111;
    EXPECT_TRUE(checkStateSignMonth());
    // This marks box 1 as claimed, and five signed days do not reach box 2.
    player()._signAcc = 1;
    EXPECT_FALSE(checkStateSignMonth());
}

TEST_F(RewardStates, TheWeeksLoginGiftsComeOneAtATime) {
    player()._dayTaked = 2;
    EXPECT_FALSE(checkStateWeekLogin());
    // Two gifts are taken, so the flag makes the third claimable and no later one.
    player()._dayFlag = 1;
    EXPECT_THAT((std::vector{getWeekLoginState(2), getWeekLoginState(3), getWeekLoginState(4)}),
                ElementsAre(RECEIVED, RECEIVE, UNRECEIVED));
    player()._dayTaked = 7;
    // The flag is still set, but after seven gifts there is nothing left for it to release.
    EXPECT_FALSE(checkStateWeekLogin());
    EXPECT_TRUE(isOverWeekLogin());
}

TEST_F(RewardStates, WindowsIncludeBothEndsAndTheHolidayWaitsForItsClaim) {
    EXPECT_TRUE(isOverCumuRecharge());
    // Beginning and end are the same second, so the window counts as open only if both ends are
    // included.
    open(ActivityWindowId::CumulativeRecharge, _now, _now);
    open(ActivityWindowId::HolidayTopUp, _now, _now);
    editableTables()._holidayTopUpConfig.set(1, tier(6));
    player()._rmbNumH = 6;
    EXPECT_FALSE(isOverCumuRecharge());

    ++_now;
    EXPECT_TRUE(isOverCumuRecharge());
    // The window has passed, but the reached tier of 6 is unclaimed and keeps the holiday going.
    // Tier 1 is bit 1 in this mask.
    EXPECT_FALSE(isOverHoliday());
    player()._rmbReceivedBoxH = 0b10;
    EXPECT_TRUE(isOverHoliday());
}

TEST_F(RewardStates, TheFestivalFollowsTheMonthWhileItRuns) {
    using enum FestivalTheme;
    for (const auto& [month, theme] : {std::pair{9, MidAutumn}, {10, Halloween}, {12, SpringFestival}}) {
        _now = engine::toUnixSeconds({.year = 2024, .month = month, .day = 15});
        // The window from the round before has ended by now, so the tag is back at its default. In
        // December the theme equals that default.
        EXPECT_EQ(getFestivalActivityTag(), SpringFestival);
        open(ActivityWindowId::Festival, _now, _now);
        EXPECT_EQ(getFestivalActivityTag(), theme);
    }
}

TEST_F(RewardStates, TheExchangeKeepsTheThemeThatTheFestivalEndedWith) {
    using enum FestivalTheme;
    const int64_t ended = engine::toUnixSeconds({.year = 2024, .month = 9, .day = 20});
    open(ActivityWindowId::Festival, ended - 10 * 86400, ended);
    open(ActivityWindowId::FestivalExchange, ended - 10 * 86400, ended + 30 * 86400);
    // This is October 10, when a running festival would give Halloween. The month in which the
    // festival ended decides, as long as the exchange is open.
    _now = ended + 20 * 86400; // in October, after the festival
    EXPECT_EQ(getFestivalActivityTag(), MidAutumn);
    _now = ended + 31 * 86400;
    EXPECT_EQ(getFestivalActivityTag(), SpringFestival) << "the exchange is over too";
}

TEST_F(RewardStates, OnTheThirtyFirstAllThirtyDaysSignedLeaveNoDot) {
    for (int box = 1; box <= 5; ++box)
        editableTables()._signRewardConfig.set(box, {.id = box, .days = 99});
    player()._signToday = 31;
    // Sets bits 0 to 29, which are days 1 to 30. Day 31 has no bit and must not count as unsigned,
    // whereas clearing day 1 brings the dot back.
    player()._signBox = (1 << 30) - 1;
    EXPECT_FALSE(checkStateSignMonth());
    player()._signBox &= ~1;
    EXPECT_TRUE(checkStateSignMonth());
}

TEST_F(RewardStates, WheelTurnsCountFromTheAmountsAndNotFromTheirTexts) {
    buildSettings().SETUP_LANGUAGE = Edition::Tw;
    // Both parameter tables get the row, so the result does not depend on which of them this
    // edition reads.
    editableTables()._ParameterDataManager.set("rechargeturntable", {"rechargeturntable", 22});
    editableTables()._TWParameterDataManager.set("rechargeturntable", {"rechargeturntable", 22});
    open(ActivityWindowId::LuckyWheels, _now, _now);
    // Shown in dollars, 66 and 22 read 13.20 and 4.40, whose quotient falls just short of 3.
    player()._dialRecharge = 66;
    player()._dialRechargeTimes = 2;
    EXPECT_TRUE(checkStateDialRecharge());
    player()._dialRechargeTimes = 3;
    EXPECT_FALSE(checkStateDialRecharge());
    // Set back by hand, as the setting outlives the test's own variables. The checks above are
    // EXPECTs, so a failed one still gets here.
    buildSettings().SETUP_LANGUAGE = Edition::Default;
}

TEST_F(RewardStates, WheelTurnsAreEarnedInWholeSteps) {
    editableTables()._ParameterDataManager.set("rechargeturntable", {"rechargeturntable", 100});
    player()._dialRecharge = 299;
    player()._dialRechargeTimes = 1;
    // 299 / 100 gives two whole turns, one of them used. No window is open, so this check does not
    // ask for one; the summary in the next test does.
    EXPECT_TRUE(checkStateDialRecharge());
    player()._dialRechargeTimes = 2;
    EXPECT_FALSE(checkStateDialRecharge());
}

TEST_F(RewardStates, TheActivitySummaryCountsTheRechargeWheelOnlyWhileItRuns) {
    for (const char* name : {"rechargeturntable", "consumptionturntable"})
        editableTables()._ParameterDataManager.set(name, {name, 100});
    for (int box = 1; box <= 5; ++box)
        editableTables()._signRewardConfig.set(box, {.id = box, .days = box});
    player()._BuyGoldTimes = 3;
    player()._sevenTargetBox = 1;
    player()._dialRecharge = 100;
    // The 100 has earned a turn, but without its window the recharge wheel must not raise the
    // summary.
    EXPECT_FALSE(checkStateByActivityAll());

    player()._dialConsum = 100;
    EXPECT_TRUE(checkStateByActivityAll()) << "the spending wheel needs no window";

    player()._dialConsum = 0;
    open(ActivityWindowId::LuckyWheels, _now, _now);
    EXPECT_TRUE(checkStateByActivityAll());
}

TEST_F(RewardStates, RunesMergeInThreesAndNeedAnEmptySlot) {
    own(1, 35121, 9);
    // Nine of 35121 offer neither an inlay here nor a merge below.
    EXPECT_FALSE(checkStateInlayRune());
    own(2, 35001, 2);
    own(3, 35120, 2);
    EXPECT_TRUE(checkStateInlayRune());
    EXPECT_FALSE(checkStateSynRune());

    // Brings 35120 to three across two stacks, so the amounts must be added by rune and not judged
    // stack by stack.
    own(4, 35120);
    for (RuneInlay& slot : player()._inlayRuneList)
        slot.runeId = 35001;
    EXPECT_TRUE(checkStateSynRune());
    EXPECT_FALSE(checkStateInlayRune());
}

TEST_F(RewardStates, ADailyTaskIsClaimableFromItsOwnCounter) {
    DailyTaskRow arena;
    arena.times = 2;
    editableTables()._dailyTaskDataManager.set(7, arena);
    // These counters are far above the 2 that are needed, but task 7 is measured by _ArenaTimes
    // alone.
    player()._TrainTimes = player()._EventTimes = 9;
    EXPECT_FALSE(checkStateDailyTask());
    player()._ArenaTimes = 2;
    EXPECT_TRUE(checkStateDailyTask());
    // The entry of task 7 now marks its reward as taken, which outweighs the counter.
    player()._DailyTaskReardStates[7] = 128;
    EXPECT_FALSE(checkStateDailyTask());
}

} // namespace
} // namespace velmora::States
