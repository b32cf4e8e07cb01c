#pragma once

namespace velmora {

/// What the Back key does on a desktop: touches the close control of whatever is in front, a dialog or a screen, as a
/// finger would. False when no such control can be reached, as on a hub with nothing over it.
bool closeFrontLayer();

} // namespace velmora
