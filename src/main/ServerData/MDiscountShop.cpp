/*
 * Keeps at most one entry per shelf slot, in order of last update rather than slot number.
 */
#include "main/ServerData/MDiscountShop.h"

#include <algorithm>

namespace velmora {

void MDiscountShop::updateItems(std::span<const DiscountItem> items) {
    for (const DiscountItem& item : items) {
        // Erasing first lets a packid of 0 empty the slot, and makes the last of repeated ids win.
        std::erase_if(_items, [&](const DiscountItem& old) { return old.id == item.id; });
        if (item.packid != 0 && item.id >= 0 && item.id < SlotCount) _items.push_back(item);
    }
}

const DiscountItem* MDiscountShop::findItemById(int32_t slot) const {
    const auto found = std::ranges::find(_items, slot, &DiscountItem::id);
    return found == _items.end() ? nullptr : &*found;
}

} // namespace velmora
