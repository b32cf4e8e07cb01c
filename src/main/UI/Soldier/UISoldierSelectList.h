#pragma once

#include "main/ServerData/UnitData.h"

#include <optional>
#include <vector>

namespace velmora {

/// The soldier picker answers with `GameEvent_UIBuZhen_SoldierSelect`.
struct UISoldierSelectListArgs {
    int32_t current = 0;                                   ///< the line that is marked
    std::optional<std::vector<SoldierData>> soldiers = {}; ///< offered in place of the lord's own lines
};

} // namespace velmora
