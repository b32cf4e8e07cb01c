/*
 * Passes the battle screens' calls on to the open level's driver, and answers false or does
 * nothing when none is open.
 */
#include "main/Logic/Fight.h"

#include "main/Logic/GameLevel.h"

namespace velmora {

bool CalculateFightInfo(const FightInfo& record) {
    GameLevel* level = GetGameLevel();
    return level && level->startReplay(record);
}

void EndFight() {
    if (GameLevel* level = GetGameLevel()) level->driver().EndFight();
}

bool GetEndFight() {
    GameLevel* level = GetGameLevel();
    return level && level->driver().stepping();
}

void setPvePause(bool paused, PausedBy holder) {
    // A set, so a holder that pauses twice is released by one lift.
    if (paused)
        fightState().g_pause.insert(holder);
    else
        fightState().g_pause.erase(holder);
}

bool getFightType() {
    GameLevel* level = GetGameLevel();
    return level && level->driver().liveStage();
}

} // namespace velmora
