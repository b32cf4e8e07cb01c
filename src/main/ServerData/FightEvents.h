#pragma once

#include "main/GameEvent/EventBus.h"
#include "protocol/FightInfo.h"

// The fights that pushes hand to the screen that shows them, each in its event.

namespace velmora {

/// The server has pushed a fight for the open battle scene to show.
inline constexpr Event<FightInfo> GameEvent_FightPushed{"GameEvent_FightPushed"};
/// The fight that is about to be shown, for its sides.
inline constexpr Event<FightInfo> GameEvent_GuoZhan_BothPlayerInfo{"GameEvent_GuoZhan_BothPlayerInfo"};
/// The fight against a fog zone's army, pushed before the reply to its start.
inline constexpr Event<FightInfo> GameEvent_FogFightPushed{"GameEvent_FogFightPushed"};
/// The fight against an uprising's or a demon star's army, pushed before the reply to its start.
inline constexpr Event<FightInfo> GameEvent_EventFightPushed{"GameEvent_EventFightPushed"};
/// The fight of a palace challenge, to be shown.
inline constexpr Event<FightInfo> GameEvent_PalaceFight{"GameEvent_PalaceFight"};

} // namespace velmora
