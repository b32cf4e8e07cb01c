#pragma once

#include "engine/base/Service.h"
#include "main/ServerData/ModelEvents.h"

#include <optional>

namespace velmora {

struct LevelUpState {
    /// Held back while a fog fight is on display.
    std::optional<LevelRise> heldBack;
    /// The show is on display.
    bool gLevelUpShow = false;
    /// Runs once, with the new level, when the player dismisses the show.
    std::function<void(int level)> gLevelUpCallBack;
};

inline LevelUpState& levelUpState() {
    return engine::service<LevelUpState>();
}

/// Celebrates the lord's new level and names the research that it unlocks.
void showMaxLevel(LevelRise rise);

} // namespace velmora
