#pragma once

#include <span>
#include <vector>

namespace velmora {

/// So many of an item, or of a currency.
struct ItemAmount {
    int id = 0;
    int count = 0;

    bool operator==(const ItemAmount&) const = default;
};

/// Pairs up a row's numbered item and amount columns, leaving out the slots whose item is 0.
std::vector<ItemAmount> filledSlots(std::span<const int> ids, std::span<const int> counts);

} // namespace velmora
