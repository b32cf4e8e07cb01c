#pragma once

#include "main/GameEvent/EventBus.h"

namespace velmora {

/// The lord's rank, the head of the ranking and the opponents have arrived.
inline constexpr Event<> GameEvent_UIShaChang_RefreshPlayer{"GameEvent_UIShaChang_RefreshPlayer"};
inline constexpr Event<> GameEvent_UIShaChangRank_RefreshRank{"GameEvent_UIShaChangRank_RefreshRank"};
/// The lord's battle reports were replaced.
inline constexpr Event<> GameEvent_UIBattleUpdated{"GameEvent_UIBattleUpdated"};

} // namespace velmora
