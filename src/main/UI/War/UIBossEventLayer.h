#pragma once

#include "main/ServerData/MapRecords.h"

#include <optional>

namespace velmora {

/// The boss panel opens on the boss's event, or without one as a preview.
struct UIBossEventLayerArgs {
    std::optional<MapEvent> event;
};

/// The end of one boss fight of a team, which the result popup shows; without one, the end that waits in the lord's
/// record.
struct UIBossEndLayerArgs {
    std::optional<BossFightResult> result;
};

} // namespace velmora
