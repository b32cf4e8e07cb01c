#pragma once

#include "engine/widgets/Sprite.h"

namespace velmora {

/// Adds a picture, a frame or a file, centred on `position`.
engine::Sprite& createSprite(engine::Node& parent, std::string_view image, engine::Vec2 position, int zOrder = 0);

/// Scales a picture so that its longer side has this length.
void fitInto(engine::Node& picture, float side);

/// The colour of a quality's names. One without a colour of its own takes the lowest.
engine::Color qualityColor(int quality);

/// The one child of that class in the middle of a placeholder of a layout, added on the first call.
template <class T>
T& occupantOf(engine::Node& slot) {
    for (const auto& child : slot.children())
        if (auto* occupant = dynamic_cast<T*>(child.get())) return *occupant;
    T& added = slot.add<T>();
    added.setPosition(slot.size().center());
    return added;
}

} // namespace velmora
