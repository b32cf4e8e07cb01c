/*
 * Both functions read a team's opening level at index team - 1, so teams start at 1, and a level
 * equal to the entry already opens the formation.
 */
#include "main/UI/Formation/FormationLock.h"

#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/Formatting.h"
#include "protocol/messages/Formation.h"

namespace velmora {

bool isFormationLocked(int team) {
    return GetPlayer()._Level < levelFormation[size_t(team - 1)];
}

std::string formationUnlockText(int team) {
    return formatText("%d级开启", levelFormation[size_t(team - 1)]);
}

} // namespace velmora
