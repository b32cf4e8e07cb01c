/*
 * Pairs parallel id and amount columns by slot; `counts` must reach every slot whose id is filled.
 */
#include "main/Config/rows/ItemAmount.h"

namespace velmora {

std::vector<ItemAmount> filledSlots(std::span<const int> ids, std::span<const int> counts) {
    std::vector<ItemAmount> items;
    for (size_t slot = 0; slot < ids.size(); ++slot)
        if (ids[slot] != 0) items.push_back({ids[slot], counts[slot]});
    return items;
}

} // namespace velmora
