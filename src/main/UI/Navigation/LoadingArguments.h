#pragma once

#include "engine/base/Lifetime.h"

// What the loading screen opens onto, for every screen that leads through it.

namespace velmora {

enum class LoadingTarget { MainCity, WorldMap, LiveStage, FormationFight };

struct UILoadProgressArgs {
    LoadingTarget target = LoadingTarget::MainCity;
    /// Runs when the loading is over. For the two battles it is what opens the screen.
    engine::Callback callback = {};
};

} // namespace velmora
