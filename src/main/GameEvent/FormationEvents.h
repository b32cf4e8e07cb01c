#pragma once

#include "main/GameEvent/EventBus.h"

#include <cstdint>

namespace velmora {

struct SoldierChoice {
    int32_t selectSoldierID = 0;
};

/// The soldier picker's answer.
inline constexpr Event<SoldierChoice> GameEvent_UIBuZhen_SoldierSelect{"GameEvent_UIBuZhen_SoldierSelect"};

/// The formations may have changed: the formation screen has closed, or the server has refused its save.
inline constexpr Event<> UITeamEvent{"UITeamEvent"};

/// The active team's soldiers have been refilled.
inline constexpr Event<> GameEvent_UIFog{"UIFog"};

} // namespace velmora
