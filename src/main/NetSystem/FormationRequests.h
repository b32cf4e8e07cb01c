#pragma once

#include "main/ServerData/CharacterServerDataManager.h"

namespace velmora {

/// Sends those of the lord's formations that have changed and hold a hero, without waiting for the answer. Until it
/// comes they stay as they are; a reconnection sends them again once the lord is back. Should the server refuse them,
/// the player is told and the formations go back to what the server holds: the backup that holds now, or what the
/// login after a reconnection pushed.
void saveFormations(const Numbered<bool, 1, TeamCount>& changed);

} // namespace velmora
