#pragma once

#include "main/ServerData/CharacterServerDataManager.h"

namespace velmora {

/// Sends those of the lord's formations that have changed and hold a hero, without waiting for the answer. Should the
/// server refuse them, the player is told and the formations go back to the backup that holds now.
void saveFormations(const Numbered<bool, 1, TeamCount>& changed);

} // namespace velmora
