#pragma once

#include "engine/base/Geometry.h"

namespace velmora::engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One event of the finger or the mouse button. Positions are in the world.
struct Touch {
    /// A touch that has strayed this far from its start is a drag and no tap.
    static constexpr float Slop = 10;

    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 start;
    Vec2 previous;

    bool released() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
    bool nearStart() const { return std::abs(position.x - start.x) < Slop && std::abs(position.y - start.y) < Slop; }
};

} // namespace velmora::engine
