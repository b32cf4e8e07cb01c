#pragma once

// What the battle screens set and read of the fight that is drawn, in whichever level is open.

#include "engine/base/Lifetime.h"
#include "engine/base/Service.h"
#include "protocol/FightInfo.h"

#include <set>

namespace velmora {

/// Who holds the stepping. Each lifts only its own pause.
enum class PausedBy {
    Screen,
    /// Lifted when the damage label of a hero skill ends.
    Skill,
    /// A finger of the tutorial that waits for the player to tap a card.
    Lesson,
    /// The stage screen's entrance, until its controls are in place.
    Entrance,
};

struct DrawnFightState {
    /// A formation stage or a fight of the novice map. Set it after `CalculateFightInfo`, which clears it.
    bool gEnterPveBoss = false;
    /// Takes the place of the stage-end message when such a fight ends. It is that fight's alone: set it after
    /// `CalculateFightInfo`, which clears it, and the fight's end takes it.
    engine::Callback g_CallBack;
    /// What the sides of the last replay began with.
    double gFightAttackHp = 0;
    double gFightDefenderHp = 0;
    std::set<PausedBy> g_pause;
};

inline DrawnFightState& fightState() {
    return engine::service<DrawnFightState>();
}

/// Starts the replay of a record in the open level. False, with the failure reported, for a record that is rejected;
/// false too when no level is open. To compute a fight without drawing it, use `fight::CalculateFightInfo`.
bool CalculateFightInfo(const FightInfo& record);
/// Stops the stepping. The field stays on display.
void EndFight();
/// Whether a fight is being stepped.
bool GetEndFight();
/// Holds the stepping, at the longest until the level is destroyed.
void setPvePause(bool paused, PausedBy holder = PausedBy::Screen);
/// Whether the open level is a live stage.
bool getFightType();

} // namespace velmora
