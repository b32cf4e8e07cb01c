#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

struct DiscountItem {
    int32_t id = 0;     ///< the slot, 0 to 7
    int32_t packid = 0; ///< the mystery-shop table's row; 0 empties the slot
    bool sold = false;
};

/// The goods on the mystery shop's shelves.
class MDiscountShop {
public:
    static constexpr int SlotCount = 8;

    void init() { _items.clear(); }
    /// Replaces the goods of the slots named; the others stay.
    void updateItems(std::span<const DiscountItem> items);
    const DiscountItem* findItemById(int32_t slot) const;
    const std::vector<DiscountItem>& getItems() const { return _items; }

private:
    std::vector<DiscountItem> _items;
};

inline MDiscountShop& discountShop() {
    return engine::service<MDiscountShop>();
}

} // namespace velmora
