#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

/// Keeps a screen's two hit-point bars and its clock going for the replay that it is about to show.
void followReplay(View& screen);

} // namespace velmora
