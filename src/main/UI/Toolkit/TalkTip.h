#pragma once

#include "engine/scene/Node.h"
#include "main/GameEvent/EventBus.h"
#include "main/ServerData/TalkDataManager.h"

namespace velmora {

/// The player wants to talk in private to the sender of this line. The chat screen is open by now.
inline constexpr Event<TalkData> GameEvent_PrivateTalkChosen{"GameEvent_PrivateTalkChosen"};
/// The lord has blocked a player, whose lines have left the chat model, or let one go; the open chat views redraw.
inline constexpr Event<> GameEvent_BlockListChanged{"GameEvent_BlockListChanged"};

/// Offers, beside a chat line, to talk to its sender in private, to befriend him or to block him.
void showTalkTip(const engine::Node& target, const TalkData& message);

} // namespace velmora
