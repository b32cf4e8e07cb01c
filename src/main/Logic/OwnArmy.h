#pragma once

// The lord's army as the fight rules take it.

#include "main/fight/FormationRecord.h"
#include "main/fight/LiveStage.h"

namespace velmora {

/// Every hero and soldier line that the lord owns, by table id.
std::map<int, fight::OwnedUnit> ownLiveArmy();

/// The blocks of a team, 1 to 3, whose hero and soldiers the lord owns.
std::vector<fight::FormationTeam> ownFormation(int team);

} // namespace velmora
