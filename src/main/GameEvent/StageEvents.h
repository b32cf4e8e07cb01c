#pragma once

#include "main/GameEvent/EventBus.h"

namespace velmora {

/// A stage that was fought to its end is settled: time for the result screen. True for a win that the server accepted,
/// whose rewards are in `_RewardList`.
inline constexpr Event<bool> GameEvent_StageSettled{"GameEvent_StageSettled"};

} // namespace velmora
