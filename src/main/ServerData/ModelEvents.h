#pragma once

#include "main/Config/rows/ItemAmount.h"
#include "main/GameEvent/EventBus.h"
#include "main/ServerData/BroadcastRecord.h"
#include "main/ServerData/MapEvents.h"

#include <vector>

// What the pushes raise once they have changed a model.

namespace velmora {

struct TalkData;

/// Some value of the player record may have changed.
inline constexpr Event<> GameEvent_MyselfInfoChange{"PlayerEvent_InfoChange"};
inline constexpr Event<> GameEvent_UIWarriorStore_Update{"GameEvent_UIWarriorStore_Update"};
inline constexpr Event<> GameEvent_SweepEnergy_Succeed{"GameEvent_SweepEnergy_Succeed"};
inline constexpr Event<> GameEvent_UIRecruitWealth_Succeed{"GameEvent_UIRecruitWealth_Succeed"};
inline constexpr Event<> GameEvent_UISevenTarget_Open{"GameEvent_UISevenTarget_Open"};

struct LevelRise {
    int from = 0;
    int to = 0;

    bool operator==(const LevelRise&) const = default;
};

/// The lord has gained a level: time for the level-up show.
inline constexpr Event<LevelRise> GameEvent_LordLevelUp{"GameEvent_LordLevelUp"};
/// The server has granted something unasked: time for the pop-up of obtained items.
inline constexpr Event<std::vector<ItemAmount>> GameEvent_RewardsGranted{"GameEvent_RewardsGranted"};

// Timers, tasks and activities
inline constexpr Event<> GameEvent_ActTimeNotify{"PacketDefine_ActTimeNotify"};
inline constexpr Event<> GameEvent_BadBuyNotify{"PacketDefine_BadBuyNotify"};
inline constexpr Event<> GameEvent_DiscountNotify{"PacketDefine_DiscountNotify"};
inline constexpr Event<> GameEvent_UIRecruitOpen_Succeed{"GameEvent_UIRecruitOpen_Succeed"};
inline constexpr Event<> GameEvent_UIEquipSmelt_Succeed{"GameEvent_UIEquipSmelt_Succeed"};
inline constexpr Event<> GameEvent_UIOnlineGift_Updated{"GameEvent_UIOnlineGift_Updated"};
inline constexpr Event<> GameEvent_UIHolidayGift_Updated{"GameEvent_UIHolidayGift_Updated"};
inline constexpr Event<> GameEvent_UIDialAward_Updated{"GameEvent_UIDialAward_Updated"};
inline constexpr Event<> GameEvent_UITaskUpdate_Succeed{"GameEvent_UITaskUpdate_Succeed"};
inline constexpr Event<> GameEvent_UITechnology_Open{"GameEvent_UITechnology_Open"};

/// Items have changed.
inline constexpr Event<> GameEvent_UIStore_Succeed{"GameEvent_UIStore_Succeed"};
/// Units have left the army.
inline constexpr Event<> GameEvent_UIWarrior_Succeed{"GameEvent_UIWarrior_Succeed"};
/// A unit has joined the battle line (1) or left it (0).
inline constexpr Event<int32_t> GameEvent_UIWarrior_Embattle{"GameEvent_UIWarrior_Embattle"};
/// The values of the unit with this army id have arrived.
inline constexpr Event<int32_t> GameEvent_UIBag_Succeed{"GameEvent_UIBag_Succeed"};
/// Drills have changed, last that of the unit with this army id.
inline constexpr Event<int32_t> GameEvent_UITrain_Update{"GameEvent_UITrain_Update"};

// Mail and chat. The lines of a blocked sender are announced too.
inline constexpr Event<> GameEvent_AddMailNotify{"PacketDefine_AddMailNotify"};
inline constexpr Event<TalkData> GameEvent_UITalkUpdate_Succeed{"GameEvent_UITalkUpdate_Succeed"};
inline constexpr Event<TalkData> GameEvent_TalkChange{"GameEvent_TalkChange"};
inline constexpr Event<TalkData> GameEvent_EscortInvitation{"GameEvent_EscortInvitation"};
/// A broadcast has joined `_BroadData`: time to start the broadcast bar.
inline constexpr Event<> GameEvent_BroadcastQueued{"GameEvent_BroadcastQueued"};
/// A system message has come, with the values it was sent.
inline constexpr Event<BroadcastRecord> GameEvent_SystemMessage{"GameEvent_SystemMessage"};

/// A copper draw came back: its multiple, the copper gained and the free draws left.
struct WealthDraw {
    int crit = 0;
    int copper = 0;
    int drawsLeft = 0;

    bool operator==(const WealthDraw&) const = default;
};
inline constexpr Event<WealthDraw> GameEvent_UIRecruitWealth_Drawn{"GameEvent_UIRecruitWealth_Drawn"};

} // namespace velmora
