/*
 * Applies the server's list of typed numbers to the lord's data. Execute passes each entry to
 * apply, which handles the types that need converting or have side effects and leaves the rest to
 * plainField, a table from type to storage. The values land in the player, global and map data,
 * and the screens are told once the whole list is in. Types that neither place knows are dropped
 * silently.
 */
#include "main/NetSystem/Packets/SCValueNotifyPacket.h"

#include "main/ServerData/GamePlayerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/ModelEvents.h"
#include "main/libs/QSdk.h"
#include "platform/Analytics.h"
#include "platform/Host.h"
#include "protocol/ClaimedMask.h"
#include "protocol/GuideSteps.h"
#include "protocol/PlayerValueType.h"

namespace velmora {
namespace {

/// Where a value is stored as it comes; null for those that need more than that, and for those of no interest.
int32_t* plainField(PlayerValueType type) {
    // The pointers lead into live shared data, so the caller writes straight through them. They
    // are meant for use at once, not for keeping.
    PlayerSelfData& player = GetPlayer();
    // Relies on the five types having consecutive values. Subtracting the first and adding 1 gives
    // slots 1 to 5, so INDEX3 lands in slot 3.
    if (type >= G_VALUE_RECRUIT_INDEX1 && type <= G_VALUE_RECRUIT_INDEX5)
        return &GetGlobalData()._RecruitList[type - G_VALUE_RECRUIT_INDEX1 + 1];
    // The same scheme for the twelve VIP levels: VIP12 gives 12 - 1 + 1, which is slot 12.
    if (type >= G_VALUE_RECHARGE_VIP1 && type <= G_VALUE_RECHARGE_VIP12)
        return &player._vipRechargeTimes[type - G_VALUE_RECHARGE_VIP1 + 1];

    switch (type) {
    case G_VALUE_COIN: return &player._Silver;
    case G_VALUE_HONOR: return &player._RongYuZhi;
    case G_VALUE_RECRUIT: return &player._ZhaoMuValue;
    case G_VALUE_RECHARGE_MONEY: return &player._VIPExp;
    case G_VALUE_EXP: return &player._Exp;
    case G_VALUE_VIP: return &player._VIPLevel;
    case G_VALUE_MORDERS: return &player._Energy;
    case G_VALUE_FORMATION_PVP: return &player._formationPvpID;
    case G_VALUE_FORMATION_ARENA: return &player._formationID;
    case G_VALUE_TIGER_USE_TIMES: return &player._NeedHuFuTimes;
    case G_VALUE_SHADOW: return &player._ShadowNum;
    case G_VALUE_CHALLENGE: return &player._CanTianZhanCount;
    case G_VALUE_LAST_LEVEL: return &player._mexpLastLevel;
    case G_VALUE_CONVENT_TIMES: return &player._conventNum;
    case G_VALUE_VIT_PVE: return &player._PassPveTimes;
    case G_VALUE_VIT_EQUIP: return &player._StrengTimes;
    case G_VALUE_VIT_RECAST: return &player._SmeltTimes;
    case G_VALUE_VIT_RECRUIT: return &player._RecruitTimes;
    case G_VALUE_VIT_LUCKY: return &player._LuckyTimes;
    case G_VALUE_VIT_TRAIN_SOLDIER: return &player._TrainTimes;
    case G_VALUE_VIT_ARENA: return &player._ArenaTimes;
    case G_VALUE_VIT_EVENT: return &player._EventTimes;
    case G_VALUE_VIT_CITY: return &player._CityCount;
    case G_VALUE_BUYGOLD_TIMES: return &player._BuyGoldTimes;
    case G_VALUE_SEVEN_DAY_TAKED: return &player._dayTaked;
    case G_VALUE_SEVEN_DAY_FLAG: return &player._dayFlag;
    case G_VALUE_REDBAG_SIZE: return &player._redBagValue;
    case G_VALUE_RUN_WAGON: return &player._runWagonTimes;
    case G_VALUE_ROB_WAGON: return &player._robWagonTimes;
    case G_VALUE_PROTECT_WAGON: return &player._protectWagonTimes;
    case G_VALUE_SIGN_FORM: return &player._signBox;
    case G_VALUE_SIGN_BOX: return &player._signAcc;
    case G_VALUE_SIGN_FREE_USED: return &player._signFree;
    case G_VALUE_ACTIVITY_WEEK_BOX: return &player._sevenTargetBox;
    case G_VALUE_OFFICAL_TIMES: return &player._officalTimes;
    case G_VALUE_LEVEL_GIFT: return &player._levelGiftReceived;
    case G_VALUE_USED_DISCOUNT: return &player._usedDiscount;
    case G_VALUE_FIRST_RECEIVED: return &player._firstReceived;
    case G_VALUE_FUND_BOX: return &player._fundBox;
    case G_VALUE_BUY_MONTH_TIME: return &player._buyMonthTime;
    case G_VALUE_BUY_FOREVER_TIME: return &player._buyForeverTime;
    case G_VALUE_LAST_RECEIVE_MONTH_TIME: return &player._lastReceiveMonthTime;
    case G_VALUE_LAST_RECEIVE_FOREVER_TIME: return &player._lastReceiveForeverTime;
    case G_VALUE_FIRST_RECHARGE: return &player._firstRecharge;
    case G_VALUE_RMB_NUM: return &player._rmbNum;
    case G_VALUE_RMB_RECEIVED_BOX: return &player._rmbReceivedBox;
    case G_VALUE_RMB_NUM_HOLIDAY: return &player._rmbNumH;
    case G_VALUE_RMB_RECEIVED_BOX_HOLIDAY: return &player._rmbReceivedBoxH;
    case G_VALUE_NEWYEAR_DAY: return &player._newyearDay;
    case G_VALUE_SEVEN_BOX: return &player._sevenRechargeBox;
    case G_VALUE_DIALRECHARGE: return &player._dialRecharge;
    case G_VALUE_DIALCONSUM: return &player._dialConsum;
    case G_VALUE_DIALRECHARGETIMES: return &player._dialRechargeTimes;
    case G_VALUE_DIALCONSUMTIMES: return &player._dialConsumTimes;
    case G_VALUE_SCORE: return &player._BattleValue;
    case G_VALUE_DAY_FROM_CREATE: return &player._sevenTargetDay;
    case G_VALUE_CUR_DAY_TIME: return &player._curDayTime;
    case G_VALUE_CAN_BUY_REDBAG: return &player._canBuyRedBag;
    case G_VALUE_REDBAG_DAY: return &player._redBagDay;
    case G_VALUE_SUPPLEMENT: return &writeMapData()._HuiFuCount;
    // Teams count from 1 in this array. HEAD1 is thus the second team's head and HEAD2 the
    // third's, while the first team wears the lord's own, set under G_VALUE_APPEARANCE.
    case G_VALUE_HEAD1: return &writeMapData().g_teamHeadId[2];
    case G_VALUE_HEAD2: return &writeMapData().g_teamHeadId[3];
    default: return nullptr;
    }
}

// Rounds down, also below zero. With a scale of 100, 250 gives 2 and -150 gives -2, where integer
// division would give -1.
int32_t wholeFeats(int32_t hundredths) {
    return int32_t(std::floor(hundredths / double(MeritScale)));
}

void setGold(int32_t gold) {
    GetPlayer()._Gold = gold;
    platform::host().analytics->setCoinBalance(platform::Analytics::Gold, gold);
}

void setLevel(int32_t level) {
    // exchange stores the new level and returns the old one, so the comparison is between the two.
    // An unchanged or lower level is stored but not reported.
    if (std::exchange(GetPlayer()._Level, level) < level) QSdk::submitLoginGameRole(QSdk::RoleReportType::LevelUp);

    // Kept apart from the player's level so that the first level ever seen is not celebrated. With
    // 0 stored, level 12 is only noted; 13 after that sends the event with 12 and 13.
    const int32_t lastSeen = std::exchange(GetGamePlayerDataManager()._lastLevelSeen, level);
    if (lastSeen > 0 && level > lastSeen) DispatchEvent(GameEvent_LordLevelUp, {lastSeen, level});
    platform::host().analytics->setAccountLevel(level);
}

void setDailyTaskClaims(int32_t mask) {
    // Task n is bit n, so bit 0 is not used: a mask of 6 marks tasks 1 and 2. Tasks whose bit is
    // clear are set back to 0.
    for (int task = 1; task <= DailyTaskCount; ++task)
        GetPlayer()._DailyTaskReardStates[task] = hasBit(mask, task) ? 1 : 0;
}

void setGuideStep(int32_t step) {
    // Clamped first, so that the stored step and the features worked out from it rest on the same
    // valid value.
    step = guide::clampStep(step);
    session().gGuideStep = step;
    // Uses the highest stage as it stands now. A stage entry earlier in the same message counts;
    // one that comes later does not lead to a new reckoning here.
    session().gGuideOpen = guideFeaturesAt(step, GetPlayer()._MaxLevel);
}

void apply(PlayerValueType type, int32_t value) {
    PlayerSelfData& player = GetPlayer();
    switch (type) {
    case G_VALUE_MONEY: setGold(value); break;
    case G_VALUE_LEVEL: setLevel(value); break;
    // Turns a stage id into a number that starts at 1. The base id gives 1 and the base plus 4
    // gives 5; anything below the base is raised to it and gives 1 too.
    case G_VALUE_STAGE: player._MaxLevel = std::max(value, StageIdBase) - StageIdBase + 1; break;
    // The lord's head is also the first team's, so both are set together and cannot drift apart.
    case G_VALUE_APPEARANCE: player._HeadId = writeMapData().g_teamHeadId[1] = value; break;
    case G_VALUE_MEXP: player._featsValue = wholeFeats(value); break;
    case G_VALUE_MEXP_KILL: player._mexpKill = wholeFeats(value); break;
    case G_VALUE_MEXP_DEFE: player._mexpDefe = wholeFeats(value); break;
    case G_VALUE_MEXP_ATTA: player._mexpAtta = wholeFeats(value); break;
    case G_VALUE_MEXP_LAST: player._mexpLast = wholeFeats(value); break;
    case G_VALUE_VIT_RECEIVED: setDailyTaskClaims(value); break;
    case G_VALUE_GUIDE: setGuideStep(value); break;
    // Stored one higher than sent, so 0 becomes 1. The sum is made in 64 bits because adding 1 to
    // the largest int32_t would be undefined.
    case G_VALUE_SIGN_TODAY: player._signToday = int32_t(int64_t{value} + 1); break;
    default:
        // A null field means the type is of no interest here, and its value is skipped.
        if (int32_t* field = plainField(type)) *field = value;
    }
}

} // namespace

void SCValueNotifyPacket::Execute(const Push& push) {
    // Entries are applied in the order sent, so a type that comes twice ends with its later value.
    // The level-up event is sent from within this loop, and its listeners may see a list only
    // partly applied.
    for (const auto& [type, value] : push.entries)
        apply(type, value);

    // Sent once per message, whichever types it held, and after the loop, so listeners see the
    // complete set of values.
    for (const Event<>& event :
         {GameEvent_MyselfInfoChange, GameEvent_UIWarriorStore_Update, GameEvent_SweepEnergy_Succeed})
        DispatchEvent(event);
    // This event takes an argument, so it cannot join the lists of plain events around it.
    DispatchEvent(GameEvent_GuoZhan_UpdateMap, {});
    for (const Event<>& event : {GameEvent_UIRecruitWealth_Succeed, GameEvent_UISevenTarget_Open})
        DispatchEvent(event);
}

} // namespace velmora
