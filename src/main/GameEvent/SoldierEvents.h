#pragma once

#include "engine/base/Geometry.h"
#include "main/GameEvent/EventBus.h"

#include <optional>

namespace velmora {

/// A soldier line has advanced or been reborn. The payload is where the soldier screen's list is to scroll back to.
inline constexpr Event<std::optional<engine::Vec2>> GameEvent_UpdateSoldier_Succeed{"GameEvent_UpdateSoldier_Succeed"};

/// The hero screen hands the rebirth screen the hero to be reborn, by his army id.
inline constexpr Event<int32_t> GameEvent_UIReborn_Succeed{"GameEvent_UIReborn_Succeed"};
/// The rebirth screen hands its material picker the quality of the materials.
inline constexpr Event<int> GameEvent_UIRebornList_Succeed{"GameEvent_UIRebornList_Succeed"};
/// A hero has been reborn.
inline constexpr Event<> GameEvent_Reborn_Succeed{"GameEvent_Reborn_Succeed"};
/// The material picker has filled the rebirth screen's slots.
inline constexpr Event<> GameEvent_UIRebornListSelect_Succeed{"GameEvent_UIRebornListSelect_Succeed"};

} // namespace velmora
