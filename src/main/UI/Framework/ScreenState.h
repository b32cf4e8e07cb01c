#pragma once

#include "engine/base/Service.h"

namespace velmora {

/// Whether the screens are in motion. The tutorial waits on these.
struct ScreenState {
    /// Set by every open, and cleared when a pop, a fade or a slide from the right ends.
    bool gActionTime = false;
    /// The HUD bar and the hub's corner panels are on display.
    bool gMainUIVisible = true;
    /// They have finished sliding in.
    bool gIsMainActionEnd = false;
};

inline ScreenState& screenState() {
    return engine::service<ScreenState>();
}

} // namespace velmora
