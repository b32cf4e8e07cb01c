#pragma once

// The main UI is the HUD bar together with the corner panels of the main city or the world map.

namespace velmora {

/// Slides it off the window. It only counts as hidden when the HUD bar is open.
void hideMainUI();

/// Slides it back in, if the HUD bar is open. With `force`, also when it counts as visible.
void showMainUI(bool force = false);

} // namespace velmora
