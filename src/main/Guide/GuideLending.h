#pragma once

#include "main/ServerData/UnitData.h"

#include <map>
#include <set>

// The heroes that the tutorial lends for its battles. They live among the lord's own records, of which the server
// knows nothing.

namespace velmora::guide {

class Lending {
public:
    /// Lends the hero of a row of the lent heroes, from 1. A hero whom the lord owns is kept aside meanwhile, and a
    /// second loan of the same one only sets the row's level.
    void lend(int row);
    /// Takes back the hero of a row, and puts back the lord's own record of him.
    void giveBack(int row);
    /// The heroes of the first battles, rows 1 to 5.
    void giveBackFirstBattles();

private:
    std::set<int32_t> _lent;
    std::map<int32_t, WuJiangData> _owned;
};

/// The one of this run of the game.
Lending& lending();

} // namespace velmora::guide
