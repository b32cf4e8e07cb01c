#pragma once

#include "main/Config/rows/Columns.h"
#include "main/Config/rows/ItemAmount.h"

namespace velmora {

/// One entry of a reward bundle. The first is a header that holds only the bundle's id.
struct RewardEntry {
    int id = 0;
    int p1 = 0; ///< the item
    int s1 = 0; ///< the amount granted
    int l1 = 0; ///< the amount printed

    VELMORA_COLUMNS(id, p1, s1, l1)
};

using RewardBundle = std::vector<RewardEntry>;

/// A chest of the daily activity score.
struct DailyRewardRow {
    int id = 0;
    int score = 0;
    int rewardID = 0;

    VELMORA_COLUMNS(id, score, rewardID)
};

/// A daily task. Its id also selects the counter that measures it.
struct DailyTaskRow {
    int id = 0;
    std::string goal;
    std::string desc;
    int times = 0;
    int skip = 0; ///< where the go button leads
    int rewardid = 0;
    int score = 0; ///< the activity points of the daily task screen

    VELMORA_COLUMNS(id, goal, desc, times, skip, rewardid, score)
};

/// A main-line or side-line task.
struct TaskRow {
    int id = 0;
    std::string name;
    std::string desc;
    int type = 0; ///< 1: the main line
    int tasktype = 0;
    int rewardid = 0;
    int taskvalue = 0;
    std::string desc2;
    int perid = 0; ///< the task before it in its chain
    int lv = 0;
    int minlv = 0;
    int maxlv = 0;
    int viplv = 0;

    VELMORA_COLUMNS(id, name, desc, type, tasktype, rewardid, taskvalue, desc2, perid, lv, minlv, maxlv, viplv)
};

/// An entry of the daily assistant.
struct AssistantRow {
    int id = 0;
    std::string name;
    std::string desc;
    int state = 0;
    int times = 0;

    VELMORA_COLUMNS(id, name, desc, state, times)
};

/// The designed window of an activity, in Unix seconds. The server sends the windows in force.
struct ActivityTimeRow {
    int id = 0;
    int type = 0;
    int64_t open = 0;
    int64_t ended = 0;

    VELMORA_COLUMNS(id, type, open, ended)
};

/// A tier of a recharge ladder.
struct RechargeTierRow {
    int id = 0;
    double rmb = 0; ///< the total that opens it
    std::optional<double> TWD;
    std::array<int, 5> itemid{};
    std::array<int, 5> num{};

    std::vector<ItemAmount> items() const { return filledSlots(itemid, num); }

    VELMORA_COLUMNS(id, rmb, TWD, itemid, num)
};

/// One item of the first-recharge gift, or the reward of one sign-in day.
struct ItemGiftRow {
    int id = 0;
    int itemid = 0;
    int num = 0;

    VELMORA_COLUMNS(id, itemid, num)
};

/// A payout of the growth fund.
struct FundRow {
    int id = 0;
    int lv = 0;
    int receive = 0; ///< gold
    int yuanbaocost = 0;
    int vip = 0;

    VELMORA_COLUMNS(id, lv, receive, yuanbaocost, vip)
};

/// A gift for staying online.
struct OnlineGiftRow {
    int id = 0;
    int giftid = 0;
    int type = 0;  ///< the wait in seconds
    int type1 = 0; ///< the series

    VELMORA_COLUMNS(id, giftid, type, type1)
};

/// A gift for reaching a lord level.
struct LevelGiftRow {
    int id = 0;
    int lv = 0;
    int rewardid = 0;

    VELMORA_COLUMNS(id, lv, rewardid)
};

/// A reward for so many invitations.
struct InvitationRow {
    int id = 0;
    int times = 0;
    int itemid = 0;
    int num = 0;

    VELMORA_COLUMNS(id, times, itemid, num)
};

/// A box for so many signed days.
struct SignRewardRow {
    int id = 0;
    int days = 0;
    int itemid = 0;
    int num = 0;

    VELMORA_COLUMNS(id, days, itemid, num)
};

/// The gift of one of the seven login days.
struct SevenDayRow {
    int days = 0;
    int rewardid = 0;
    std::string tips;

    VELMORA_COLUMNS(days, rewardid, tips)
};

namespace SevenTargetTaskType {
enum : int { LordLevel = 1, Strengthening = 2, Stage = 3, Soldiers = 10, Technology = 12 };
}

/// A day's first row holds its box, each later row one task.
struct SevenTargetRow {
    int days = 0;
    std::array<int, 3> targetid{};
    std::array<int, 3> targetnum{};
    int id = 0;
    int type = 0;       ///< a `SevenTargetTaskType`
    int parameter1 = 0; ///< the goal
    std::string parameter2;
    std::string name;
    std::string desc;
    std::string icon;
    int itemid = 0;
    int num = 0;

    std::vector<ItemAmount> boxItems() const { return filledSlots(targetid, targetnum); }

    VELMORA_COLUMNS(days, targetid, targetnum, id, type, parameter1, parameter2, name, desc, icon, itemid, num)
};

/// A prize of a lucky wheel.
struct TurnTableRow {
    int id = 0;
    int type = 0; ///< 1 the recharge wheel, 2 the spending wheel
    int itemid = 0;
    int number = 0;
    int chance = 0; ///< its weight within the wheel
    int sign = 0;

    VELMORA_COLUMNS(id, type, itemid, number, chance, sign)
};

} // namespace velmora
