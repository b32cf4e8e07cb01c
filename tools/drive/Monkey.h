#pragma once

#include "tools/drive/WayBack.h"

#include <cstdint>

namespace velmora::drive {

class Rig;

/// Taps, drags, types and presses keys at random for so many seconds of game time. Most touches aim at a control that
/// can be reached, so that it gets deep into the game. When it quits the game, the game is started again.
/// Every two minutes, and at the end, the player has to find the way back to a start (WayBack.h). Gives how the last
/// walk ended: short of a start only while the server is offline.
WayBackEnd playMonkey(Rig& rig, uint64_t seed, double seconds);

} // namespace velmora::drive
