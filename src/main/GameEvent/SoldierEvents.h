#pragma once

#include "engine/base/Geometry.h"
#include "main/GameEvent/EventBus.h"

#include <optional>

namespace velmora {

/// A soldier line has advanced or been reborn. The payload is where the soldier screen's list is to scroll back to.
inline constexpr Event<std::optional<engine::Vec2>> GameEvent_UpdateSoldier_Succeed{"GameEvent_UpdateSoldier_Succeed"};

/// The hero screen hands the rebirth screen the hero to be reborn, by his army id.
inline constexpr Event<int32_t> GameEvent_UIReborn_Succeed{"GameEvent_UIReborn_Succeed"};

} // namespace velmora
