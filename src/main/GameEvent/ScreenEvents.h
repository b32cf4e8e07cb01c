#pragma once

#include "main/GameEvent/EventBus.h"

namespace velmora {

/// Some screen has closed. A screen that hid itself for it shows itself again.
inline constexpr Event<> GameEvent_reOpenUI{"reOpenUI"};

/// The red dots may be out of date. Every close raises it with true.
inline constexpr Event<bool> GameEvent_UIRedPoint{"UIRedPoint"};

} // namespace velmora
