#pragma once

#include "protocol/FightInfo.h"
#include "server/lord/BotIds.h"

#include <vector>

namespace velmora::server {

class World;

/// A lord or a bot as he stands in the arena.
struct Contender {
    FightSide side; ///< without teams for a lord whose formations are all empty
    int32_t power = 0;
    /// Army ids and levels: all that a lord owns, or what a bot fields.
    std::vector<std::pair<int32_t, int>> units = {};
};

Contender contender(World& world, int32_t id);

/// A bot of any level, as the arena's bot of that level would field, his units seeded by the id. Past the arena's top
/// level he fields its best units, with the stats of his own level.
Contender levelledBot(World& world, int32_t id, int level);

/// A bot's army as the map's own foes field it, the boss and the uprisings: on the map's `side`, with the bot's units
/// and level and none of his own marks, his id, VIP and portrait, since no lord leads it.
FightSide leaderless(FightSide army, int side);

/// The order in which the offered ranks go out, given best first. The client lays them out in rows of five from the
/// bottom up, the top row holding what is left over; so they go out such that the player reads the best first from the
/// top left.
std::vector<int> offeredOrder(const std::vector<int>& bestFirst);

} // namespace velmora::server
