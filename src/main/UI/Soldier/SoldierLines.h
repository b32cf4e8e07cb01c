#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

/// An army id for each soldier line of the game: the step that the lord owns, or the base form of a locked line. Owned
/// lines come first: those in battle, then by level, experience and id, all descending.
std::vector<int32_t> soldierLines();

/// How many lines are in the battle line.
int battleSoldierCount();

} // namespace velmora
