/*
 * Rejects fight records that cannot be fought. `checkRecord` tests the time first, then for each
 * side the number of teams and each team's place, hero and soldiers, and the first value out of
 * range throws. Later code relies on these bounds when it turns places into tiles and takes
 * soldiers' tiles from a formation.
 */
#include "main/fight/RecordCheck.h"

#include "engine/base/Log.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/FightConstants.h"

#include <limits>

namespace velmora::fight {
namespace {

constexpr int64_t Largest = std::numeric_limits<int32_t>::max();

/// The rows and columns that a team takes beyond its origin.
constexpr Tile TeamExtent{.col = 7, .row = 5};

void require(std::string_view field, double value, int64_t low, int64_t high = Largest) {
    // Written as a negated "in range", so that a NaN, which fails both comparisons, is rejected
    // too.
    if (!(value >= double(low) && value <= double(high)))
        throw engine::Error("bad fight record: {} is {}, not from {} to {}", field, value, low, high);
}

const CharacterRow& requireUnit(const TableDataManager& tables, std::string_view field, int id, CharacterType type) {
    const CharacterRow* row = tables._CharacterDataManager.find(id);
    if (!row || row->type != type) throw engine::Error("bad fight record: {} {} is no such unit", field, id);
    return *row;
}

/// A hero or a squad that is left out of the fight may have any id and strength.
void checkTeam(const TableDataManager& tables, const FightTeam& team) {
    // `x` counts rows and `y` columns, as in `tileOf`.
    require("x", team.x, 0, TILE_ROW_COUNT - 1 - TeamExtent.row);
    require("y", team.y, 0, TILE_COL_COUNT - 1 - TeamExtent.col);
    if (team.hero_hp > 0) {
        requireUnit(tables, "hero_id", team.hero_id, CharacterType_Leader);
        require("hero_attack", team.hero_attack, 0);
        require("hero_attack_speed", team.hero_attack_speed, 1);
        require("hero_hp_max", team.hero_hp_max, 0);
    }
    // Tests for nonzero, not for positive, so that a negative number reaches the range check and
    // throws.
    if (team.soldier_num != 0) {
        const CharacterRow& soldier = requireUnit(tables, "soldier_id", team.soldier_id, CharacterType_Soldier);
        // `placeTeam` takes the formation's first `soldier_num` tiles, so there must be that many.
        require("soldier_num", team.soldier_num, 0, std::ssize(ZHEN_XING_PEO(soldier.people)));
        require("soldier_attack", team.soldier_attack, 0);
        require("soldier_attack_speed", team.soldier_attack_speed, 1);
        require("skill_def", team.skill_def, 0, 100);
        // The percent is the last three digits: 2035 gives 35, while 2135 gives 135 and is
        // rejected.
        require("the percent of reduce_type_dr", team.reduce_type_dr % 1000, 0, 100);
    }
}

} // namespace

void checkRecord(const TableDataManager& tables, const FightInfo& record) {
    // A negative time passes, and `fastForward` then skips nothing.
    require("time", record.time, -Largest - 1, int64_t{RecordStepBound} * gNextTime / FTPS);
    for (const FightSide* side : {&record.attacker, &record.defender}) {
        require("the number of teams", double(side->teams.size()), 0, MaxTeams);
        for (const FightTeam& team : side->teams)
            checkTeam(tables, team);
    }
}

void reportUnitsWithoutAttack(const TableDataManager& tables) {
    for (const CharacterRow& row : tables._CharacterDataManager) {
        if (!tables._SkillDataManager.contains(row.skill1)) engine::logError("SkillDataManager {} nil", row.skill1);
    }
}

} // namespace velmora::fight
