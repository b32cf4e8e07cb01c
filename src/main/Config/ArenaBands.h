#pragma once

#include <algorithm>

namespace velmora {

/// The row of the arena's reward table whose band holds a rank. A lord without a rank is in the last.
constexpr int arenaRewardRow(int rank) {
    constexpr int LowestRanks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 50, 100, 200, 500};
    const auto* band = rank < 1 ? std::end(LowestRanks) : std::ranges::lower_bound(LowestRanks, rank);
    return int(band - LowestRanks) + 1;
}

} // namespace velmora
