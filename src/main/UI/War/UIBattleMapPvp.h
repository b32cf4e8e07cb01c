#pragma once

namespace velmora {

struct UIBattleMapPvpArgs {
    int levelId = -2;
    /// The active team stands in the followed city, and may act there.
    bool inBattle = false;
};

} // namespace velmora
