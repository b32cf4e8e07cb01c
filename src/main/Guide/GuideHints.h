#pragma once

#include "engine/scene/Handle.h"

// The fingers that the tutorial offers between its chapters: on the main city's battle button, and on the slots of a
// stage battle. Each lets the touch through to the control it points at.

namespace velmora::guide {

/// Offers the main city's battle hint when a chapter waits for the next stage; the driver runs it every frame.
void checkMainUI(bool engaged);
/// Lets the main-city hint be tried again.
void clearCheckMainUI();
/// Takes down the main-city hint, if it stands, and lets it be tried again.
void takeDownMainUIHint();
/// Takes down the battle slot hint.
void clearBattleHints();

/// Points at a slot that deploys, during the stages that teach it, while no chapter is engaged. Empty otherwise.
engine::Handle<> checkBattleWarrior(engine::Node& slot);
/// Points at the way back from a lost stage of the tutorial that no chapter leads, where the city's hint takes the
/// lord to the stage again. Empty otherwise.
engine::Handle<> pointAfterDefeat(engine::Node& wayBack);
/// Points at a hero whose skill is ready, during the stages that teach it, while no chapter is engaged.
engine::Handle<> checkBattleSkill(engine::Node& slot);

} // namespace velmora::guide
