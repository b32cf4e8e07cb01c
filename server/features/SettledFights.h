#pragma once

#include "protocol/FightInfo.h"
#include "server/core/World.h"

#include <functional>
#include <optional>

namespace velmora::server {

/// The last fight that the war settled, as it was sent; the console's `fight` can have a client compute it.
struct SettledWarFight {
    std::optional<FightInfo> record;
    /// Hears of every settled fight, for a measure of the war's cost.
    std::function<void(const FightInfo& sent)> heard;
};

inline void noteSettledFight(World& world, const FightInfo& sent) {
    SettledWarFight& settled = world.state<SettledWarFight>();
    settled.record = sent;
    if (settled.heard) settled.heard(sent);
}

} // namespace velmora::server
