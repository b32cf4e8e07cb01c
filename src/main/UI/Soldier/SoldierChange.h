#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>

namespace velmora {

/// What the soldier screen hands the advancement screen: the soldier, and the scroll of its list to come back to.
struct UIAdvancedArgs {
    std::optional<engine::Vec2> offset = {};
    int32_t soldierId = 0;
};

/// The same for the rebirth screen.
struct UISoldierRebornArgs {
    std::optional<engine::Vec2> offset = {};
    int32_t soldierId = 0;
};

} // namespace velmora
