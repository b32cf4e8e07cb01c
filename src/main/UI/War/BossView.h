#pragma once

#include "main/ServerData/MapEvents.h"

#include <string>

namespace velmora {

/// A ranked lord's name: one longer than six characters is cut to 18 bytes after his team's tag.
std::string bossRankName(const std::string& name, int32_t army);
/// A damage as a share of the boss's full health, "12.34%".
std::string bossDamageShare(int32_t damage, int32_t maxHp);

/// Opens the boss fight a moment after the active team has reached the living boss's city in war time.
void openBossFight(const MapArrival& arrival);

} // namespace velmora
