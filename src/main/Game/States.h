#pragma once

#include "main/Config/DataConstDefine.h"

#include <optional>
#include <vector>

namespace velmora {

enum class ClaimState {
    RECEIVE = 1, ///< can be claimed now
    RECEIVED,
    UNRECEIVED, ///< below its threshold
    TIMEOUT,
};

enum SignDayState {
    ITEM_STATE_NORMAL = 1, ///< today while unsigned, and the days to come
    ITEM_STATE_CHECKED,
    ITEM_STATE_UNCHECKED, ///< an earlier day that was missed
};

enum SignBoxState { ACC_STATE_NO_AWARD = 1, ACC_STATE_AWARD, ACC_STATE_RECEIVED };

} // namespace velmora

/// Whether a reward can be claimed and whether an activity is over, worked out from the models at every call. Rows,
/// tiers, days and boxes count from 1.
namespace velmora::States {

// The state of one row of a page
std::vector<ClaimState> getLevelAwardStates();
ClaimState getCumuRechargeState(int tier);
ClaimState getHolidayRechargeState(int tier);
/// A day that the server has reported nothing for has no state.
std::optional<ClaimState> getSevenRechargeState(int day);
/// Whether the fund is bought plays no part here.
ClaimState getCurItemStateGrowFund(int row);
ClaimState getWeekLoginState(int day);
SignDayState getSignState(int day);
int getTotalSignCount();
SignBoxState getAccItemState(int box);

// Whether a row is claimed
bool isHasReceivedLevelGift(int row);
bool getCumuRechargeReceiveState(int tier);
bool getHolidayReceiveState(int tier);
bool getSevenRechargeReceiveState(int day);
/// Row 0 asks whether the fund is bought.
bool getReceiveStateGrowFund(int row);

// Whether something can be claimed or done now
bool checkStateByRecruitWealth();
bool checkStateBySevenTarget();
bool checkStateLevelGift();
bool checkStateCumuRecharge();
bool checkStateSevenRecharge();
bool checkStateHoliday();
bool checkStateGrowFund();
bool checkStateWeekLogin();
bool checkStateMonthCard();
bool checkStateSignMonth();
bool checkStateDailyTask();
bool checkStateSynRune();
bool checkStateInlayRune();
bool checkStateDialRecharge();
bool checkStateDialConsum();
/// Anything on the activity hub.
bool checkStateByActivityAll();
/// Anything on the daily assistant, but for the VIP gift and the world map's timed activities.
bool checkStateByAssiatantAll();

// Whether an activity's button or tab is to be hidden
bool isOverLevelGift();
bool isOverCumuRecharge();
bool isOverHoliday();
bool isOverGrowFund();
bool isOverWeekLogin();
bool isOverSevenTarget();
bool isOverSevenRecharge();
bool isOverRechargeDial();
bool isOverMysteryFree();
bool isOverRecruitWealthDouble();

FestivalTheme getFestivalActivityTag();

} // namespace velmora::States
