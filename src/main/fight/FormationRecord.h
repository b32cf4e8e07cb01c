#pragma once

#include "main/Config/UnitStats.h"
#include "protocol/FightInfo.h"

#include <span>

namespace velmora {
class TableDataManager;
}

namespace velmora::fight {

/// One block of a formation with the strength of its units: for a lord's own, what `formationStats` gives.
struct FormationTeam {
    int heroId = 0;
    CombatStats hero;
    int soldierId = 0;
    CombatStats soldier;
    /// The block's start tile.
    int row = 0;
    int column = 0;
};

/// A lord's side with full squads, in ascending hero id. The caller fills in who he is.
FightSide InitSelfPVEPVPZhenXing(const TableDataManager& tables, std::span<const FormationTeam> formation);

/// The enemy of a formation stage, or of a fight on the novice map. Throws when the tables have no such line-up.
FightSide InitEnemyPVEZhenXing(const TableDataManager& tables, int levelId);

/// The record of a formation stage, still without its seed.
FightInfo formationStageRecord(const TableDataManager& tables, int levelId, std::span<const FormationTeam> formation);

/// The strength of a unit that nobody owns: its row's, at a level.
CombatStats enemyStats(const CharacterRow& unit, int level);

} // namespace velmora::fight
