#pragma once

#include "protocol/FightInfo.h"

namespace velmora::server {

class World;

/// Bot lords have no accounts. The one who starts on rank n has the id `FirstBotId + n`, and is worked out from it.
inline constexpr int32_t FirstBotId = 90'000'000;

constexpr bool isBot(int32_t id) {
    return id > FirstBotId;
}

/// A lord or a bot as he stands in the arena.
struct Contender {
    FightSide side; ///< without teams for a lord whose formations are all empty
    int32_t power = 0;
};

Contender contender(World& world, int32_t id);

} // namespace velmora::server
