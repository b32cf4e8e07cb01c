/*
 * Runs complete fights on the installed tables to check their balance. One test sets each PVP
 * line-up against a copy of itself and accepts either winner, as long as the fight ends before the
 * step limit; the other plays three kinds of soldier against one another, from both sides.
 */
#include "main/Config/TableDataManager.h"
#include "main/fight/FormationRecord.h"
#include "main/fight/RecordFight.h"

#include <gtest/gtest.h>

namespace velmora::fight {
namespace {

TEST(ShippedFights, EveryLineUpCanFightItselfToAnEnd) {
    const TableDataManager& tables = installedTables();
    ASSERT_FALSE(tables._PVPLevelConfigDataManager.empty());
    for (const int levelId : tables._PVPLevelConfigDataManager.keys()) {
        FightInfo record = formationStageRecord(tables, levelId, {});
        record.attacker.teams = record.defender.teams;
        EXPECT_NE(CalculateFightInfo(tables, record).result, FightInfo::OutOfSteps) << "line-up " << levelId;
    }
}

TEST(ShippedFights, EachKindOfFootmanBeatsTheOneItCounters) {
    const TableDataManager& tables = installedTables();
    const auto squads = [&](int soldierId) {
        const CharacterRow& row = tables._CharacterDataManager.at(soldierId);
        FightTeam team{.soldier_id = soldierId,
                       .soldier_attack = double(row.attack),
                       .soldier_attack_speed = row.attackSpeed,
                       .soldier_hp = double(row.hp),
                       .soldier_num = row.squadSize(),
                       .x = 6,
                       .y = 17};
        // Two equal squads without heroes, told apart by x alone: 6 and 11.
        FightSide side{.teams = {team, team}};
        side.teams[1].x = 11;
        return side;
    };
    constexpr int Bow = 10001, Shield = 10076, Spear = 10151;
    // The pairs form a ring, and each is fought twice with the sides exchanged, so an advantage of
    // attacking cannot pass for a counter.
    for (const auto& [strong, weak] : {std::pair{Spear, Shield}, {Shield, Bow}, {Bow, Spear}}) {
        EXPECT_EQ(CalculateFightInfo(tables, {squads(strong), squads(weak)}).result, FightInfo::AttackerWon) << strong;
        EXPECT_EQ(CalculateFightInfo(tables, {squads(weak), squads(strong)}).result, FightInfo::DefenderWon) << strong;
    }
}

} // namespace
} // namespace velmora::fight
