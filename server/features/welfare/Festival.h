#pragma once

#include "server/core/World.h"

// What the shops ask of the festival.

namespace velmora {
struct ShopRow;
}

namespace velmora::server::welfare {

/// The festival's exchange, in the theme's currency or in gold.
void buyFestivalGoods(const Call& call, const ShopRow& goods, int count);

} // namespace velmora::server::welfare
