#pragma once

#include "protocol/FightInfo.h"

namespace velmora {
class TableDataManager;
}

namespace velmora::fight {

/// As many as fit on a formation's grid.
inline constexpr int MaxTeams = 25;

/// Throws `engine::Error`, saying what is wrong, unless the record can be fought. Records come from peers.
void checkRecord(const TableDataManager& tables, const FightInfo& record);

/// Logs every army row that lacks its normal attack, and so is left out of every fight.
void reportUnitsWithoutAttack(const TableDataManager& tables);

} // namespace velmora::fight
