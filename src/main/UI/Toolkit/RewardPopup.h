#pragma once

#include "engine/scene/Node.h"
#include "main/Config/ItemAmount.h"

namespace velmora {

/// The pop-up of obtained items. Its `_commitBtn` works once all of them have appeared, and leads to `confirmed`; in a
/// view, pass that through `whileOpen().bind`.
void showGetProps(std::vector<ItemAmount> rewards, std::string_view title = {}, engine::Callback confirmed = {});

/// Draws the same grid at once into a panel as wide as a screen.
void showRewardProps(engine::Node& panel, std::vector<ItemAmount> rewards);

} // namespace velmora
