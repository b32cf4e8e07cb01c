#pragma once

#include <cstdint>

namespace velmora {

/// So many of an item, or of a currency for the ids below 7.
struct ItemInfo {
    int32_t _ItemID = 0;
    int32_t _ItemCount = 0;

    bool operator==(const ItemInfo&) const = default;
};

} // namespace velmora
