#pragma once

#include "engine/scene/Node.h"
#include "main/GameEvent/EventBus.h"
#include "main/ServerData/TalkDataManager.h"

namespace velmora {

/// The player wants to talk in private to the sender of this line. The chat screen is open by now.
inline constexpr Event<TalkData> GameEvent_PrivateTalkChosen{"GameEvent_PrivateTalkChosen"};
/// A blocked player's lines have left the chat model.
inline constexpr Event<> GameEvent_TalkRemoved{"GameEvent_TalkRemoved"};

/// Offers, beside a chat line, to talk to its sender in private, to befriend him or to block him.
void showTalkTip(const engine::Node& target, const TalkData& message);

} // namespace velmora
