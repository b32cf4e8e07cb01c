#pragma once

#include "main/ServerData/MapRecords.h"
#include "main/ServerData/Numbered.h"
#include "protocol/ClaimedMask.h"
#include "protocol/PlayerValueType.h"
#include "protocol/StateCodes.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct SevenRechargeDay {
    uint32_t day = 0; ///< 0 is the account's first day
    uint32_t money = 0;
};

struct StageBox {
    int32_t id = 0;    ///< the stage's wire id
    uint8_t state = 0; ///< 1 once claimed
};

struct DialAward {
    std::string playerName;
    int32_t id = 0; ///< the wheel's row
};

struct RuneInlay {
    int32_t index = 0;
    int32_t runeId = 0; ///< 0 for an empty slot
};

/// A fight that somebody picked with the lord, in the arena or the palace.
struct BattleReport {
    int32_t id = 0;
    uint8_t result = 0;
    std::string name;
    int32_t drop = 0;
    int32_t time = 0;
};

/// The lord's own values, as the server last reported them.
struct PlayerSelfData {
    /// Wealth draws a day that cost nothing.
    static constexpr int FreeWealthDraws = 3;

    bool isStageBoxClaimed(int32_t stageId) const;
    /// Whether the stage of that index has been won; the campaign is played in order.
    bool hasCleared(int32_t stageIndex) const { return _MaxLevel > stageIndex; }
    bool hasBlocked(int32_t playerId) const;
    /// Today's count towards daily task 1 to 9.
    int32_t dailyTaskCounter(int task) const;

    std::string _UserName;
    uint8_t _Country = 0;
    int32_t _Level = 0;
    int32_t _Exp = 0;
    int32_t _VIPLevel = 0;
    int32_t _VIPExp = 0;
    int32_t _MaxLevel = 1; ///< the index of the stage to be played next
    int32_t _BattleValue = 0;
    int32_t _HeadId = 0;

    // Currencies and points
    int32_t _Gold = 0;
    int32_t _Silver = 0;      ///< copper
    int32_t _RongYuZhi = 0;   ///< honour
    int32_t _ZhaoMuValue = 0; ///< recruit points
    int32_t _Energy = 0;
    int32_t _featsValue = 0;
    int32_t _mexpKill = 0;
    int32_t _mexpDefe = 0;
    int32_t _mexpAtta = 0;
    int32_t _mexpLast = 0;
    int32_t _mexpLastLevel = 0;

    // Limits, formations and counts
    int32_t _NeedHuFuTimes = 0;  ///< energy purchases made today
    int32_t _formationPvpID = 0; ///< the world map's formation, 0 to 2
    int32_t _formationID = 0;    ///< the arena's formation, 0 to 2
    int32_t _ShadowNum = 0;
    int32_t _CanTianZhanCount = 0; ///< arena challenges left today
    int32_t _conventNum = 0;
    int32_t _BuyGoldTimes = 0; ///< wealth draws used today
    int32_t _officalTimes = 0; ///< palace challenges used today
    int32_t _runWagonTimes = 0;
    int32_t _robWagonTimes = 0;
    int32_t _protectWagonTimes = 0;
    int32_t _usedDiscount = 0;
    int32_t _redBagValue = 0;
    int32_t _canBuyRedBag = 0;
    int32_t _redBagDay = 0;

    // Daily activity
    int32_t _PassPveTimes = 0;
    int32_t _StrengTimes = 0;
    int32_t _SmeltTimes = 0;
    int32_t _RecruitTimes = 0;
    int32_t _LuckyTimes = 0;
    int32_t _TrainTimes = 0;
    int32_t _ArenaTimes = 0;
    int32_t _EventTimes = 0;
    int32_t _CityCount = 0;
    Numbered<int32_t, 1, DailyTaskCount> _DailyTaskReardStates; ///< not 0 once claimed

    // Claimed rewards; `States` knows which bit stands for which row
    int32_t _signBox = 0;
    int32_t _signAcc = 0;
    int32_t _signFree = 0;
    int32_t _signToday = 0; ///< the day of the month, from 1
    int32_t _sevenTargetBox = 0;
    int32_t _sevenRechargeBox = 0;
    int32_t _levelGiftReceived = 0;
    int32_t _fundBox = 0;
    int32_t _firstReceived = 0;
    int32_t _firstRecharge = 0;
    int32_t _rmbNum = 0;
    int32_t _rmbReceivedBox = 0;
    int32_t _rmbNumH = 0;
    int32_t _rmbReceivedBoxH = 0;
    int32_t _dayTaked = 0;
    int32_t _dayFlag = 0;
    int32_t _sevenTargetDay = 0; ///< days since the account was created
    int32_t _dialRecharge = 0;
    int32_t _dialConsum = 0;
    int32_t _dialRechargeTimes = 0;
    int32_t _dialConsumTimes = 0;
    Numbered<int32_t, 1, 12> _vipRechargeTimes;

    // The server's day numbers; 0 for never
    int32_t _curDayTime = 0;
    int32_t _buyMonthTime = 0;
    int32_t _buyForeverTime = 0;
    int32_t _lastReceiveMonthTime = 0;
    int32_t _lastReceiveForeverTime = 0;
    int32_t _newyearDay = 0;

    // The next online gift (0 when none is left) and when it can be claimed; then the same for the holiday's
    uint8_t _onlineId = 0;
    int64_t _onlineCd = 0;
    uint8_t _onlineIdH = 0;
    int64_t _onlineCdH = 0;

    std::map<uint32_t, SevenRechargeDay> _sevenRechargeList;
    std::vector<StageBox> _stageBoxList;
    std::deque<DialAward> _dialAwardList; ///< oldest first
    Numbered<RuneInlay, 0, RuneSlotCount - 1> _inlayRuneList;
    std::vector<int32_t> _blackList;

    // Arena and palace
    std::vector<BattleReport> _BattleReports;
    std::vector<BattleReport> _HgReports;
    int32_t _MyShaChangRank = 0;
    int32_t _gz = 101;                  ///< the palace rank, from 0 for the best; 101 and above hold no post
    Numbered<int32_t, 1, 5> _boxStates; ///< of the merit boxes: not 0 once claimed
};

/// The same record for the whole run.
PlayerSelfData& GetPlayer();

} // namespace velmora
