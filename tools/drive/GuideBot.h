#pragma once

#include "tools/drive/Target.h"

namespace velmora::drive {

class Rig;

/// Plays the tutorial by what it shows: taps what a pointing finger plays on, taps a tutorial layer that waits for a
/// tap, and, when nothing of the tutorial has shown for a while, does what any player does to reach the next fight. It
/// knows no chapter or step. Returns once `until` shows, or, without it, once the tutorial has ended. Throws on a
/// chapter that gave up, on what reaches the guard, and when so many minutes of game time have passed.
void followGuide(Rig& rig, const std::optional<Target>& until, double minutes);

} // namespace velmora::drive
