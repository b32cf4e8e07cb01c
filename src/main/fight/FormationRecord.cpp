/*
 * Turns a lord's formation and a stage's table line-up into the two sides of a fight record. Both
 * pass each block through `teamOf`, which flattens a hero and his soldiers into one team; the
 * lord's blocks arrive with their stats, while the enemy's are first worked out from the character
 * rows. `formationStageRecord` joins the sides and sets the limit on casting.
 */
#include "main/fight/FormationRecord.h"

#include "main/Config/TableDataManager.h"

namespace velmora::fight {
namespace {

/// Heroes cast only in the first 20 seconds of a formation stage.
constexpr int FormationSkillSteps = 600;

/// A block without a soldier type gives a hero on his own.
FightTeam teamOf(const TableDataManager& tables, const FormationTeam& block) {
    // Null for an id without a row, which makes the squad size 0 below. The hero starts at full
    // health, as both of his hit point fields take the same value.
    const CharacterRow* soldier = tables._CharacterDataManager.find(block.soldierId);
    return {.hero_id = block.heroId,
            .hero_attack = int32_t(block.hero.attack),
            .hero_attack_speed = int32_t(block.hero.attackSpeed),
            .hero_hp_max = int32_t(block.hero.hp),
            .hero_hp = int32_t(block.hero.hp),
            .soldier_id = block.soldierId,
            .soldier_attack = block.soldier.attack,
            .soldier_attack_speed = int32_t(block.soldier.attackSpeed),
            .soldier_hp = block.soldier.hp,
            .soldier_num = soldier ? soldier->squadSize() : 0,
            .skill_def = block.soldier.skillDefence,
            .reduce_type_dr = block.soldier.typeReduction,
            .x = block.row,
            .y = block.column};
}

} // namespace

CombatStats enemyStats(const CharacterRow& unit, int level) {
    // Hit points and attack grow with the level; attack speed is the same at each.
    return {double(unit.hpAt(level)), double(unit.attackAt(level)), double(unit.attackSpeed)};
}

FightSide InitSelfPVEPVPZhenXing(const TableDataManager& tables, std::span<const FormationTeam> formation) {
    FightSide side;
    for (const FormationTeam& block : formation)
        side.teams.push_back(teamOf(tables, block));
    // Stable, so blocks with equal hero ids keep the order in which the formation lists them.
    std::ranges::stable_sort(side.teams, {}, &FightTeam::hero_id);
    return side;
}

FightSide InitEnemyPVEZhenXing(const TableDataManager& tables, int levelId) {
    const PVPRow& lineUp = tables._PVPDataManager.at(levelId);
    const auto statsOf = [&](int id) {
        const CharacterRow* row = tables._CharacterDataManager.find(id);
        // A unit without a row gets default stats, whereas a missing line-up throws.
        return row ? enemyStats(*row, lineUp.levelOf(id)) : CombatStats{};
    };
    // The level id is stored negated: level 12 gives -12.
    FightSide side{.vip = -levelId};
    for (const PVPPlacement& place : tables._PVPLevelConfigDataManager.at(levelId)) {
        // Unlike the attacker's, these origins count from 0. Peers place them so, one tile lower and further back.
        side.teams.push_back(
            teamOf(tables, {place._WuJiangTableID, statsOf(place._WuJiangTableID), place._SoldierTableID,
                            statsOf(place._SoldierTableID), place._ZhenXingStartRow - 1, place._ZhenXingStartCol - 1}));
    }
    // Unlike the lord's side, these teams stay in the order of the placement table.
    return side;
}

FightInfo formationStageRecord(const TableDataManager& tables, int levelId, std::span<const FormationTeam> formation) {
    return {.attacker = InitSelfPVEPVPZhenXing(tables, formation),
            .defender = InitEnemyPVEZhenXing(tables, levelId),
            .result = FightInfo::FormationStage,
            .frames = FormationSkillSteps};
}

} // namespace velmora::fight
