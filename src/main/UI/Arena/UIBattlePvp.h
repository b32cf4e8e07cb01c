#pragma once

#include "engine/base/Lifetime.h"
#include "main/UI/Battle/PvpOrigin.h"
#include "protocol/FightInfo.h"

namespace velmora {

struct UIBattlePvpArgs {
    /// `GameLevel::ServerFight`, or a stage of the novice map.
    int levelId = -2;
    PvpOriginTag origin = PvpOriginTag::ArenaChallenge;
    /// Runs when the fight starts.
    engine::Callback started = {};
    /// Runs when a stage's fight ends, in place of the stage-end message; it is this fight's alone.
    engine::Callback ended = {};
    /// The lord's arena rank when he challenged, 0 for any other fight.
    int rankBefore = 0;
    /// The fight to show: a record decided elsewhere, or the two lords of a stage, whose fight is the level's own.
    FightInfo record = {};
};

} // namespace velmora
