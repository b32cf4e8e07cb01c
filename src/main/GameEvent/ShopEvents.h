#pragma once

#include "main/GameEvent/EventBus.h"

// Every successful purchase from a fixed shop raises all of these, in this order.

namespace velmora {

inline constexpr Event<> GameEvent_UIAdvanced_Buy{"GameEvent_UIAdvanced_Buy"};
inline constexpr Event<> GameEvent_UITrain_UpdateItemNum{"GameEvent_UITrain_UpdateItemNum"};
inline constexpr Event<> GameEvent_UIStoreBuy_Succeed{"GameEvent_UIStoreBuy_Succeed"};
inline constexpr Event<> GameEvent_GameEvent_UIEquip_Buy{"GameEvent_GameEvent_UIEquip_Buy"};
inline constexpr Event<> GameEvent_UIWarriorStoreBuy_Update{"GameEvent_UIWarriorStoreBuy_Update"};
/// A hero or a soul bought in the hero shop.
inline constexpr Event<> GameEvent_UIRecruitWarrior_Succeed{"GameEvent_UIRecruitWarrior_Succeed"};

/// A recharge product was credited.
inline constexpr Event<> GameEvent_UIVIPRecharge{"GameEvent_UIVIPRecharge"};

} // namespace velmora
