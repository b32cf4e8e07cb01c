#pragma once

#include "main/GameEvent/EventBus.h"

#include <cstdint>
#include <optional>

namespace velmora {

struct SoldierChoice {
    int32_t selectSoldierID = 0;
};

/// The soldier picker's answer.
inline constexpr Event<SoldierChoice> GameEvent_UIBuZhen_SoldierSelect{"GameEvent_UIBuZhen_SoldierSelect"};

/// The formations may have changed: the formation screen has closed, or the server has refused its save.
inline constexpr Event<> UITeamEvent{"UITeamEvent"};

/// The refill dialog is done. Without a payload the active team's soldiers have been refilled; with 0 the dialog was
/// closed without a refill, so that a fight that waited for one gives up.
inline constexpr Event<std::optional<int>> GameEvent_UIFog{"UIFog"};

} // namespace velmora
