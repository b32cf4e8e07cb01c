#pragma once

#include "engine/base/Geometry.h"

namespace velmora::engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One event of the finger or the mouse button. Positions are in the world.
struct Touch {
    /// A touch that has strayed this far from its start, across or up, is a drag and no tap.
    static constexpr float Slop = 10;

    /// Whether a move of so much has gone past the slop: the one rule by which a scroll view starts to drag and a
    /// control or the map tells a drag from a tap.
    static bool strays(Vec2 moved) { return std::max(std::abs(moved.x), std::abs(moved.y)) >= Slop; }

    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 start;
    Vec2 previous;

    bool released() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
    bool nearStart() const { return !strays(position - start); }
};

} // namespace velmora::engine
