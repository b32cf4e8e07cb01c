#pragma once

#include "main/UI/Navigation/UIType.h"

namespace velmora {

/// How the screen manager treats a screen type. ScreenList.h gives each type its roles.
namespace role {
enum Role : unsigned {
    /// Opens at once, over whatever is there.
    Plain = 0,
    /// `Open` runs after a short delay, and only one such open may be waiting.
    Animated = 1 << 0,
    /// The HUD bar and the hub's corner panels slide away as the open starts.
    HidesMainUI = 1 << 1,
    /// They slide back after a close with transition.
    RestoresMainUI = 1 << 2,
    /// The hub screen is hidden while this one is open.
    HidesHub = 1 << 3,
    /// Closing does not show the hub screen again.
    KeepsHubHidden = 1 << 4,
    /// Only a close at once takes it off the display.
    Persistent = 1 << 5,
    /// Drawn below the HUD bar and every other screen.
    BehindHud = 1 << 6,
    /// The HUD bar is opened afresh over it.
    BringsHud = 1 << 7,
    /// Broadcasts show while it is front-most.
    ShowsBroadcasts = 1 << 8,
    /// Opening it leaves a broadcast on display.
    KeepsBroadcastBar = 1 << 9,
    /// Unused pictures stay loaded after its close.
    KeepsCachesAfterTransition = 1 << 10,
    KeepsCachesAtOnce = 1 << 11,
    /// It fills the window, and a touch that its own controls leave stops at it: nothing beneath is ever reached.
    CoversWindow = 1 << 12,
    /// It plays a fight on the one battle scene, and does not open while another such screen is open.
    Fight = 1 << 13,

    KeepsCaches = KeepsCachesAfterTransition | KeepsCachesAtOnce,
    FullScreen = Animated | HidesMainUI | RestoresMainUI | HidesHub | CoversWindow,
    Hub = Animated | RestoresMainUI | HidesHub | Persistent | BehindHud | BringsHud | ShowsBroadcasts | CoversWindow,
    Hud = Animated | RestoresMainUI | Persistent | ShowsBroadcasts,
};
} // namespace role

bool hasRole(UIType type, role::Role role);

} // namespace velmora
