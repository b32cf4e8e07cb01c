#pragma once

// The fingers that the tutorial offers between its chapters: on the main city's battle button, and on the slots of a
// stage battle.

namespace velmora::guide {

/// Offers the main city's battle hint when a chapter waits for the next stage; the driver runs it every frame.
void checkMainUI(bool engaged);
/// Lets the main-city hint be tried again.
void clearCheckMainUI();
/// Takes down the main-city hint, if it stands, and lets it be tried again.
void takeDownMainUIHint();
/// Takes down the battle slot hint with its mask.
void clearBattleHints();

} // namespace velmora::guide
