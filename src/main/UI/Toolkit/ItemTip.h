#pragma once

#include "engine/scene/Node.h"

namespace velmora {

/// Describes an item beside the node that shows it, until the next tap. A hero's soul shows the hero's card instead.
void showItemTip(const engine::Node& target, int itemId);

} // namespace velmora
