#pragma once

#include "engine/base/Geometry.h"
#include "main/Config/DataConstDefine.h"

#include <array>

// The fixed places of the world map, by country (0 Shu, 1 Wei, 2 Wu).

namespace velmora {

// The rear camps of `HomeCities` are always free of fog, never tapped; a team without a city stands in its country's.
/// Where each country keeps its prisoners.
inline constexpr std::array<engine::Vec2, 3> PrisonSites{{{270, 1320}, {2700, 2180}, {2720, 200}}};

inline bool isFamilyBackground(int city) {
    return city == HomeCities[0] || city == HomeCities[1] || city == HomeCities[2];
}

} // namespace velmora
