/*
 * Shifts each layer against this node's travel: at travel 100, ratio 0.25 and offset 0, its local
 * x is -75.
 */
#include "engine/scene/Parallax.h"

namespace velmora::engine {

void Parallax::follow(Node& layer, Vec2 ratio, Vec2 offset) {
    layer.reparent(*this);
    _layers.push_back({layer, ratio, offset});
    settle();
}

void Parallax::settle() {
    const Vec2 travel = toWorld({});
    for (const auto& [node, ratio, offset] : _layers)
        if (node) node->setPosition(offset + Vec2{travel.x * (ratio.x - 1), travel.y * (ratio.y - 1)});
}

} // namespace velmora::engine
