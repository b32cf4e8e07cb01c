#pragma once

#include "main/UI/Framework/View.h"

namespace velmora {

/// Plays the banner with which every battle begins, over the middle of a screen. It goes when the screen closes, and
/// then `done` never runs.
void playBattleStart(View& screen, engine::Callback done = {});

} // namespace velmora
