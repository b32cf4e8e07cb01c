#pragma once

#include "main/ServerData/MapRecords.h"

#include <optional>
#include <vector>

// What the country's cities produce for the lord: the figures of the supply awards and of the mini world map.

namespace velmora {

/// The factor of the supply technology, 1 before its first level.
double supplyFactor();

/// What `cities` produce for a lord of `level`, before the award's multiple and the technology.
inline int64_t cityProduce(int cities, int level) {
    return int64_t(cities) * 2 * (level + 50);
}

/// 1 for the 11:00 award, 2 for the 15:00 one, 3 for the 21:00 one.
inline int awardMultiple(int type) {
    return type == 1 || type == 2 ? type : 3;
}
const char* awardHour(int type);

/// The newest award that waits to be claimed, counted from 1 as the claim counts it.
std::optional<size_t> newestUnclaimed(const std::vector<MapAwardEntry>& awards);

} // namespace velmora
