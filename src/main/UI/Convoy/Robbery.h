#pragma once

#include <cstdint>

namespace velmora {

/// Robs a cart that stands in the active team's city. The fight's view opens once the server has begun the robbery,
/// with the record that it pushed before its answer; a robbery that cannot be fought, as of a cart that has rolled on
/// since it was listed, opens nothing and says why, and the player stays on the map.
void startRobbery(int32_t convoy);

} // namespace velmora
