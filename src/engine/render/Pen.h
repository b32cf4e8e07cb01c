#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace velmora::engine {

class DrawList;

/// Where and how a thing is drawn: its map to the world, and its tint and opacity with those of its ancestors.
struct Pen {
    DrawList& list;
    Transform toWorld;
    Color color;
};

} // namespace velmora::engine
