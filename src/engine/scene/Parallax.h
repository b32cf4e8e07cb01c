#pragma once

#include "engine/scene/Node.h"

namespace velmora::engine {

/// Holds layers that follow its movement through the world, each at a ratio of its own.
class Parallax : public Node {
public:
    Parallax() { setUpdating(true); }

    /// The layer lies at `offset` while this node is at the world's origin; a ratio of 1 moves with the node, and one
    /// of 0 stays where it is. `layer` becomes a child if it is attached elsewhere.
    void follow(Node& layer, Vec2 ratio, Vec2 offset);

protected:
    void settle() override;

private:
    struct Layer {
        Handle<> node;
        Vec2 ratio;
        Vec2 offset;
    };
    std::vector<Layer> _layers;
};

} // namespace velmora::engine
