#pragma once

#include "protocol/FightInfo.h"
#include "server/core/World.h"

#include <optional>

namespace velmora::server {

/// The last fight that the war settled, as it was sent; the console's `fight` can have a client compute it.
struct SettledWarFight {
    std::optional<FightInfo> record;
};

inline void noteSettledFight(World& world, const FightInfo& sent) {
    world.state<SettledWarFight>().record = sent;
}

} // namespace velmora::server
