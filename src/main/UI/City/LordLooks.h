#pragma once

#include "main/UI/Framework/Screen.h"

// How the HUD bar and the lord's own screen show him.

namespace velmora {

/// Leaves the picture as it is, and returns false, when the lord does not own the hero whose head he wears.
bool showLordHead(Sprite& head);
void showLordCountry(Text& label);

} // namespace velmora
