#pragma once

#include "engine/base/Lifetime.h"

namespace velmora {

/// Opens the map connection of a team and logs the team in. `completion` runs only when that succeeds.
void linkMapTeam(int team, engine::Lifetime owner, engine::Callback completion);

/// Replaces the three map connections, one after another. `completion` runs only when all have logged in.
void createMapLink(engine::Lifetime owner, engine::Callback completion);

/// The same under an open world map, which hears of it through `GameEvent_NetMapRelinked`.
void RelinkMap();

} // namespace velmora
