#pragma once

#include "main/Config/rows/ItemAmount.h"
#include "protocol/messages/Rewards.h"

namespace velmora {

/// The items of a message in the form that tables, models and screens use.
inline std::vector<ItemAmount> amountsOf(const std::vector<msg::ItemEntry>& entries) {
    std::vector<ItemAmount> amounts;
    for (const auto& [itemId, count] : entries)
        amounts.push_back({itemId, count});
    return amounts;
}

} // namespace velmora
