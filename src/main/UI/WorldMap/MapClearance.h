#pragma once

#include "engine/scene/Node.h"
#include "main/UI/Framework/View.h"

#include <span>

// A panel over the map stays clear of the screen's controls that remain while it is up, and inside the window.

namespace velmora {

/// What of a node draws, in world coordinates: its sized, visible descendants, and of a scrolling view only its items.
engine::Rect drawnBounds(const engine::Node& node);
/// What of a city's panel draws: its parts, not the ground that takes the taps beside them.
engine::Rect panelArea(const View& panel);
/// The shortest shift that takes a box off every obstacle and keeps it inside the window; none when it is clear
/// already or no shift tried clears it.
engine::Vec2 clearShift(const engine::Rect& box, std::span<const engine::Rect> obstacles, const engine::Rect& window);

} // namespace velmora
