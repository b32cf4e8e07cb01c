#pragma once

#include "engine/base/Geometry.h"
#include "main/GameEvent/EventBus.h"

#include <optional>

namespace velmora {

/// A soldier line has advanced or been reborn. The payload is where the soldier screen's list is to scroll back to.
inline constexpr Event<std::optional<engine::Vec2>> GameEvent_UpdateSoldier_Succeed{"GameEvent_UpdateSoldier_Succeed"};

} // namespace velmora
