#pragma once

#include "engine/layout/Layout.h"

namespace velmora {

struct LevelRow;

/// The card that introduces an enemy soldier of the stage and what counters him. It slides in to the left of its
/// position, and out again but for a button that brings it back.
engine::Owned<engine::Layout> createNewSoldierMessage(int soldierId, const LevelRow& stage);

} // namespace velmora
