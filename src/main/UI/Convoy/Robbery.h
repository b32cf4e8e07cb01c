#pragma once

#include "engine/base/Lifetime.h"

#include <cstdint>
#include <functional>

namespace velmora {

/// Robs a cart that stands in the active team's city. The fight's view opens once the server has begun the robbery,
/// with the record that it pushed before its answer; a robbery that cannot be fought, as of a cart that has rolled on
/// since it was listed, opens nothing and says why, and the player stays on the map.
///
/// The robbery waits for its answer and its record while `waiting` stands: its starter keeps it and lets it go when
/// he goes, and a reconnection, which gives up the request, ends it too. A robbery started again ends the earlier
/// wait.
///
/// A refusal that the map leads the lord on from, as a tap on the cart would, goes to `road` with the cart and the
/// server's code, which tells whether it took the lord on; any other says why.
using RefusalRoad = std::function<bool(int32_t convoy, int32_t result)>;
void startRobbery(int32_t convoy, engine::Scope& waiting, RefusalRoad road = {});

} // namespace velmora
