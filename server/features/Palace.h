#pragma once

#include <cstdint>

// What the map asks of the palace.

namespace velmora::server {

class World;

/// A lord's rank in his country's court, the one that his own client holds: 0 is the best, `PalaceRankCount` no post.
int32_t palaceRank(World& world, int32_t uid);

} // namespace velmora::server
