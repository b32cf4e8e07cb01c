#pragma once

#include "main/UI/Framework/Screen.h"

// How another lord is shown. An id that the army table lacks leaves the node as it was.

namespace velmora {

void showHead(Sprite& picture, int heroId);
void showStandingFigure(Node& stand, int heroId);
/// The VIP badge and the name, centred on `place`.
void showLordName(Node& place, std::string_view name, int vip);

} // namespace velmora
