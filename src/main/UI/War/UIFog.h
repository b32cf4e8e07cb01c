#pragma once

#include "engine/base/Service.h"

#include <cstdint>

namespace velmora {

/// The box opens on a fog zone's flag, or, with the defaults, as the result box of the fight it started.
struct UIFogArgs {
    int zone = 0;
    int fogId = 0;
    bool encounter = false;
};

/// What the box keeps from the last encounter for its result form.
struct FogEncounter {
    static constexpr int Pending = 2;

    int zone = 0;
    int fogId = 0;
    int percent = 100;   ///< left to the fog army
    int iswin = Pending; ///< 0 lost, 1 won, `Pending` until the fight's start is answered
};

inline FogEncounter& fogEncounter() {
    return engine::service<FogEncounter>();
}

/// Takes the answer to a fog fight's start: the outcome, and the strength that the fog army has left.
void setFogBattleResult(int win, int percent);

} // namespace velmora
