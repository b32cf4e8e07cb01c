#pragma once

#include "main/fight/LiveStage.h"

namespace velmora::fight {

struct PlayedStage {
    StageResult result = StageResult::Running;
    double seconds = 0;
    /// The share of their hit points that each side's bases have left, from 0 to 1.
    BySide<double> basesLeft;
    int casts = 0;
};

/// Plays a live stage headless, as a player does who leaves it to the automatic battle: every unit of the army is
/// marked from the start, and once a second a hero who is ready casts at the oldest enemy. A screen lets the player
/// mark three soldier lines, so give it no more. The stage is given up after ten minutes. This is for balancing.
PlayedStage playLiveStage(const TableDataManager& tables, LiveStageSetup setup, int speedFactor = 1);

} // namespace velmora::fight
