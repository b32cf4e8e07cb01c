#pragma once

#include "main/GameEvent/EventBus.h"
#include "protocol/FightInfo.h"

// The fights that pushes hand to the screen that shows them, each in its event.

namespace velmora {

/// The server has pushed a fight for the open battle scene to show.
inline constexpr Event<FightInfo> GameEvent_FightPushed{"GameEvent_FightPushed"};
/// The map fight that is about to be shown, for its sides: only the views of a city battle and of the boss show it.
inline constexpr Event<FightInfo> GameEvent_GuoZhan_BothPlayerInfo{"GameEvent_GuoZhan_BothPlayerInfo"};
/// The fight against a fog zone's army, pushed before the reply to its start.
inline constexpr Event<FightInfo> GameEvent_FogFightPushed{"GameEvent_FogFightPushed"};
/// The fight against an uprising's or a demon star's army, pushed before the reply to its start.
inline constexpr Event<FightInfo> GameEvent_EventFightPushed{"GameEvent_EventFightPushed"};
/// The fight of a robbery, for the robbing view alone.
inline constexpr Event<FightInfo> GameEvent_RobFightPushed{"GameEvent_RobFightPushed"};
/// The fight of a palace challenge, to be shown.
inline constexpr Event<FightInfo> GameEvent_PalaceFight{"GameEvent_PalaceFight"};

} // namespace velmora
