#pragma once

#include "main/GameEvent/EventBus.h"

namespace velmora {

/// Some screen has closed. A screen that hid itself for it shows itself again.
inline constexpr Event<> GameEvent_reOpenUI{"reOpenUI"};

/// A screen is about to open. The tutorial takes its hint off the main screen.
inline constexpr Event<> GameEvent_ScreenOpening{"GameEvent_ScreenOpening"};

/// All screens are about to go, after a lost connection or for a new login. The tutorial stops.
inline constexpr Event<> GameEvent_LeavingScreens{"GameEvent_LeavingScreens"};

/// The connection is given up and the dialog that leads back to the start stands: the pop-ups of the session that
/// stood over the screens go, so that the player sees that dialog alone.
inline constexpr Event<> GameEvent_ConnectionGivenUp{"GameEvent_ConnectionGivenUp"};

/// The broadcast bar has come with a line, or gone: what a screen keeps clear of it is weighed again.
inline constexpr Event<> GameEvent_BroadcastBarShown{"GameEvent_BroadcastBarShown"};

/// The red dots may be out of date. Every close raises it with true.
inline constexpr Event<bool> GameEvent_UIRedPoint{"UIRedPoint"};

} // namespace velmora
