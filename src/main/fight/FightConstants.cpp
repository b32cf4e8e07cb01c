/*
 * Answers two lookups for the fight rules, where a team's soldiers stand and how far a skill's
 * buffs reach, with an empty result for a key that is not listed.
 */
#include "main/fight/FightConstants.h"

#include <array>

namespace velmora::fight {
namespace {

constexpr auto Footmen = [] {
    std::array<Tile, 20> places;
    // Fills column after column with five rows in each: index 7 gives column 2, row 3.
    for (int index = 0; index < 20; ++index)
        places[index] = {.col = index / 5 + 1, .row = index % 5 + 1};
    return places;
}();
constexpr Tile Riders[] = {{1, 2}, {3, 2}, {1, 4}, {3, 4}};
constexpr Tile Engines[] = {{2, 2}, {2, 4}};

} // namespace

std::span<const Tile> ZHEN_XING_PEO(int people) {
    switch (people) {
    case 1: return Footmen;
    case 5: return Riders;
    case 10: return Engines;
    default: return {};
    }
}

std::optional<Tile> BUFF_SIZE(int zoneType) {
    constexpr int FirstZone = 4;
    constexpr Tile Small{11, 7}, Medium{14, 8}, Large{19, 12};
    constexpr Tile Sizes[] = {Small, Small,  Medium, Large,  Large,  Large, Small,
                              Small, Medium, Small,  Medium, Medium, Medium};
    // The 13 sizes cover zones 4 to 16; zone 7 reads entry 3, the large one.
    if (zoneType < FirstZone || zoneType >= FirstZone + std::ssize(Sizes)) return std::nullopt;
    return Sizes[zoneType - FirstZone];
}

} // namespace velmora::fight
