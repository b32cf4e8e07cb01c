#pragma once

// How the country war names the kinds of army in a city battle's queues and its duels: a lord's army, a borrowed
// shadow army, and the guards of cities, capitals and the imperial city.

#include "protocol/ArmyId.h"

#include <optional>
#include <string>

namespace velmora {

/// The tag of an army's team, as "(帅)"; nothing for an id that names no team.
std::string armyTeamTag(ArmyId army);
/// The name of an entry in a queue's row: the team tag or "(影)" before a lord's name, the guards' own names.
std::string queueRowName(int kind, ArmyId army, const std::string& name);
/// The name over a side of the fight; a named hero is named only as the defender.
std::string headerName(int kind, ArmyId army, const std::string& name, bool defender);
/// The figure whose head a header shows, when the kind names one.
std::optional<int> headerHead(int kind, int headId, bool defender);

/// What stands before a duellist's name: "(影)" for a shadow, the team tag for a lord's or a shadow army.
std::string duelPrefix(int kind, ArmyId army);

} // namespace velmora
