#pragma once

#include "engine/scene/Node.h"

// The fingers that show a young lord what to touch in a stage battle. A touch goes through them to the slot.

namespace velmora {

/// Points at a slot that deploys, during the stages that teach it. Empty at any other time.
engine::Handle<> checkBattleWarrior(engine::Node& slot);

/// Points at a hero whose skill is ready, during the stages that teach it. Empty at any other time.
engine::Handle<> checkBattleSkill(engine::Node& slot);

} // namespace velmora
