#pragma once

#include "engine/scene/Handle.h"
#include "engine/widgets/Widget.h"

#include <optional>

// The tutorial as the rest of the game reaches it: the run's start and end, its resets and hints, and the focus that a
// step sets on a screen's control.

namespace velmora::guide {

/// The focus: the screen (or the novice map, or a pop-up) and the control that the current step concerns.
struct Guide {
    engine::Handle<engine::Node> _focus;
    /// The target: the driver clears it while a chapter waits, the presentation when a step ends.
    engine::Handle<engine::Widget> _simButton;
    /// Set by the battle slot hint to the slot's handler: while set, a new finger button swallows touches.
    engine::Callback _callBack;
    /// The hero step sets 1.
    int _step = 0;
    /// The last finger button made over the target.
    engine::Handle<engine::Widget> _guidButton;

    static Guide& getInstance();
    void clear();
};

/// Starts a run at the stored progress, which it reports again; the loading screen calls it when it finishes. A start
/// while a run is active takes down the step on screen, which its chapter shows again.
void startGuidePool();
/// Whether a run is active.
bool guideRunning();
/// A chapter has shown a step or waits after its first: no hint is offered meanwhile.
bool gIsGuideEnd();
/// Ends and resets the run, every chapter back to its first step: on re-login, on the reconnect dialog, when the
/// connection data are reset and when the player quits a PvE battle.
void clearGuid();
/// Takes down the main city's battle hint and lets it be tried again; the screen manager calls it on every open.
void clearMainUIGuide();
/// The loading screen calls it while it prepares a PvE stage: the chapters whose battle has a lent hero lend him.
void addGuideWarrior();
/// The novice map's battle is over.
void pvpBattleEnd();
/// The novice map's battle has ended since the current chapter was entered.
bool gBattleFlag();
/// The progress skipped to the end, once the skip gesture is confirmed.
void skipGuide();

/// The main scene is in front and settled: the HUD bar was opened last and its entry has finished.
bool checkUIType();
/// One counter shared by every caller: true on every (frames + 1)-th call.
bool waitTime(int frames);

/// The tutorial's overlay on the running scene, present exactly while a run is active. Other screens may put short
/// blockers on it.
engine::Node* gGuideRoot();

/// A blocker: a panel of the given size at (x, y) under `parent`. Without an opacity it swallows every touch that falls
/// on it; with one it only shades and lets touches through.
engine::Widget& createLayout(engine::Node& parent, float x, float y, float width, float height,
                             std::optional<float> opacity = std::nullopt);

} // namespace velmora::guide
