#pragma once

namespace velmora {

/// Puts the screen manager's root into the running scene, and answers from then on what the lower layers ask of the
/// screens: the waiting indicator, the network's tips and dialogs, broadcasts, and leaving the app.
void startScreenServices();

} // namespace velmora
