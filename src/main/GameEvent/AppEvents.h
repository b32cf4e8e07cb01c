#pragma once

#include "main/GameEvent/EventBus.h"

namespace velmora {

/// The player left the app, or came back to it.
inline constexpr Event<> EVENT_COME_TO_BACKGROUND{"event_come_to_background"};
inline constexpr Event<> EVENT_COME_TO_FOREGROUND{"event_come_to_foreground"};

} // namespace velmora
