#pragma once

#include <cstdint>

namespace velmora {

/// Names one of the lord's scalars in the value push. The client skips the codes that it has no field for.
enum PlayerValueType : uint8_t {
    G_VALUE_MONEY = 0, ///< gold ingots
    G_VALUE_COIN = 1,  ///< copper
    G_VALUE_HONOR = 2,
    G_VALUE_RECRUIT = 3,
    G_VALUE_RECHARGE_MONEY = 4, ///< VIP experience
    G_VALUE_LEVEL = 5,
    G_VALUE_EXP = 6,
    G_VALUE_VIP = 7,
    G_VALUE_RECRUIT_INDEX1 = 8, ///< the first of the tavern's five offers
    G_VALUE_RECRUIT_INDEX5 = 12,
    G_VALUE_STAGE = 13,   ///< the wire id of the highest stage passed; 0 before the first
    G_VALUE_MORDERS = 14, ///< military orders, the energy that stages cost
    G_VALUE_FORMATION_PVE = 15,
    G_VALUE_FORMATION_PVP = 16,
    G_VALUE_FORMATION_ARENA = 17,
    G_VALUE_TIGER_USE_TIMES = 18, ///< energy purchases made today
    G_VALUE_SUPPLEMENT = 19,      ///< free troop refills left
    G_VALUE_SHADOW = 20,
    G_VALUE_CHALLENGE = 21, ///< arena challenges left today
    G_VALUE_APPEARANCE = 22,
    G_VALUE_MEXP = 23, ///< feats; this and the next four travel in hundredths
    G_VALUE_MEXP_KILL = 24,
    G_VALUE_MEXP_DEFE = 25,
    G_VALUE_MEXP_ATTA = 26,
    G_VALUE_MEXP_LAST = 27,
    G_VALUE_MEXP_BUY = 28,
    G_VALUE_LAST_LEVEL = 29,
    G_VALUE_CONVENT_TIMES = 30,
    G_VALUE_VIT_PVE = 31, ///< the first of the nine daily activity counters
    G_VALUE_VIT_EQUIP = 32,
    G_VALUE_VIT_RECAST = 33,
    G_VALUE_VIT_RECRUIT = 34,
    G_VALUE_VIT_LUCKY = 35,
    G_VALUE_VIT_TRAIN_SOLDIER = 36,
    G_VALUE_VIT_ARENA = 37,
    G_VALUE_VIT_EVENT = 38,
    G_VALUE_VIT_CITY = 39,
    G_VALUE_VIT_RECEIVED = 40, ///< bit i: the reward of daily task i is claimed
    G_VALUE_GUIDE = 41,        ///< the tutorial step; unlocks features by the stage value that came before it
    G_VALUE_BUYGOLD_TIMES = 42,
    G_VALUE_MAIL_COUNT = 43,
    G_VALUE_SEVEN_DAY_TAKED = 44,
    G_VALUE_SEVEN_DAY_FLAG = 45,
    G_VALUE_REDBAG_SIZE = 46,
    G_VALUE_RECHARGE_VIP1 = 47, ///< purchases of the first of the twelve VIP offers
    G_VALUE_RECHARGE_VIP12 = 58,
    G_VALUE_FORMATION_WAGON = 61,
    G_VALUE_RUN_WAGON = 62,
    G_VALUE_ROB_WAGON = 63,
    G_VALUE_PROTECT_WAGON = 64,
    G_VALUE_SIGN_FORM = 66,
    G_VALUE_SIGN_BOX = 67,
    G_VALUE_SIGN_FREE = 68,      ///< not read by the client, despite its name
    G_VALUE_SIGN_FREE_USED = 69, ///< free make-up sign-ins used this month
    G_VALUE_ACTIVITY_WEEK_BOX = 70,
    G_VALUE_OFFICAL_TIMES = 71,
    G_VALUE_LEVEL_GIFT = 72,
    G_VALUE_USED_DISCOUNT = 73,
    G_VALUE_FIRST_RECEIVED = 74,
    G_VALUE_FUND_BOX = 75,
    G_VALUE_BUY_MONTH_TIME = 76,
    G_VALUE_BUY_FOREVER_TIME = 77,
    G_VALUE_LAST_RECEIVE_MONTH_TIME = 78,
    G_VALUE_LAST_RECEIVE_FOREVER_TIME = 79,
    G_VALUE_FIRST_RECHARGE = 80,
    G_VALUE_RMB_NUM = 81,
    G_VALUE_RMB_RECEIVED_BOX = 82,
    G_VALUE_RMB_NUM_HOLIDAY = 84,
    G_VALUE_RMB_RECEIVED_BOX_HOLIDAY = 85,
    G_VALUE_NEWYEAR_DAY = 87,
    G_VALUE_SEVEN_BOX = 88,
    G_VALUE_DIALRECHARGE = 89,
    G_VALUE_DIALCONSUM = 90,
    G_VALUE_DIALRECHARGETIMES = 91,
    G_VALUE_DIALCONSUMTIMES = 92,
    G_VALUE_HEAD1 = 93, ///< the figure of team 2
    G_VALUE_HEAD2 = 94, ///< the figure of team 3
    G_VALUE_SCORE = 128,
    G_VALUE_SIGN_TODAY = 129, ///< the day of the month, from 0
    G_VALUE_DAY_FROM_CREATE = 130,
    G_VALUE_CUR_DAY_TIME = 131, ///< days since the epoch
    G_VALUE_CAN_BUY_REDBAG = 132,
    G_VALUE_REDBAG_DAY = 133,
};

/// A stage's id on the wire is its index plus this.
inline constexpr int32_t StageIdBase = 1000;

/// Merit travels in hundredths of a merit: the values from `G_VALUE_MEXP` to `G_VALUE_MEXP_LAST`, a city battle's
/// settlement and the merit ranking.
inline constexpr int32_t MeritScale = 100;

/// The daily tasks, numbered from 1, whose counters are the values from `G_VALUE_VIT_PVE` on.
inline constexpr int DailyTaskCount = 9;
static_assert(G_VALUE_VIT_PVE + DailyTaskCount == G_VALUE_VIT_RECEIVED, "a counter for each daily task");

} // namespace velmora
