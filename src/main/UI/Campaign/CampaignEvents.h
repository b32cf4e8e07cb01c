#pragma once

#include "main/GameEvent/EventBus.h"

namespace velmora {

/// Tells the sweep dialog its stage.
inline constexpr Event<int> GameEvent_UICustomSweep_Succeed{"GameEvent_UICustomSweep_Succeed"};

} // namespace velmora
