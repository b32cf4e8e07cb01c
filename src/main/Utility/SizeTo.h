#pragma once

#include "engine/scene/Node.h"

namespace velmora {

/// Changes another node's size evenly over a time, and then removes itself. Add it to its target, or to any node of
/// the scene, and call `actionFor`.
class SizeTo : public engine::Node {
public:
    SizeTo(engine::Size targetSize, float duration) : _targetSize(targetSize), _duration(duration) {}

    std::string_view kind() const override { return "SizeTo"; }

    /// Starts from the target's present size, in place of an earlier change. A target that is removed is left alone.
    void actionFor(engine::Node& target, engine::Callback completion = {});
    /// Leaves the size where it is, without the completion.
    void stop() { remove(); }

private:
    engine::Size _targetSize;
    float _duration;
};

} // namespace velmora
