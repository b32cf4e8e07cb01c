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
/// A team that the server finds without soldiers, which the map had not heard of yet, is led to its refill by
/// `unmanned` with the cart, as a tap on a cart with such a team is.
void startRobbery(int32_t convoy, engine::Scope& waiting, std::function<void(int32_t convoy)> unmanned = {});

} // namespace velmora
