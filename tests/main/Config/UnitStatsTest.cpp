/*
 * Checks how base values, equipment, technology, runes and the war flag combine into a unit's
 * battle values. The fixture's helpers put a row into _tables and name its id in _bonuses, and
 * both stat functions then get everything through _bonuses.
 */
#include "main/Config/UnitStats.h"

#include "main/Config/TableDataManager.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

class UnitStatsTest : public testing::Test {
protected:
    static CharacterRow unit(CharacterType type, SoldierType soldierType, int soldierClass = 0) {
        CharacterRow row;
        row.type = type;
        row.soldierType = soldierType;
        row.type1 = soldierClass;
        return row;
    }

    void research(int valtype, double value) {
        TechnologyRow row;
        row.val = value;
        _tables._TechnologyDataManager.set(9000 + valtype, row);
        _bonuses.technologyRows[valtype] = 9000 + valtype;
    }

    // The item row and the rune row share one id, 900 plus the slot, and the slot refers to both
    // by it.
    void inlay(int slot, int subtype, RuneCostRow rune) {
        PropRow item;
        item.subtype = subtype;
        _tables._PropDataManager.set(900 + slot, item);
        _tables._runeCostConfig.set(900 + slot, rune);
        _bonuses.runes.at(size_t(slot)) = 900 + slot;
    }

    TableDataManager _tables;
    // Must stay below _tables, from which it is built. Rows added later by the helpers have to be
    // visible through it.
    ArmyBonuses _bonuses{_tables};
    const CharacterRow _spearmen = unit(CharacterType_Soldier, SoldierType_Qiang, 20);
    const CharacterRow _spearHero = unit(CharacterType_Leader, SoldierType_Qiang);
};

TEST_F(UnitStatsTest, TechnologyScalesTheBaseButNotTheEquipment) {
    research(5, 1.5);
    research(6, 1.25);
    research(7, 2);
    research(21, 3);
    const UnitStats base{101, 10, 100};
    const UnitStats worn{7, 2, 1};

    // Health is 101 * 1.5 + 7 = 158.5: the factor leaves the equipment's 7 alone. formationStats
    // drops the fraction, giving 158.
    EXPECT_EQ(liveStageStats(_spearHero, base, worn, _bonuses), (CombatStats{158.5, 14.5, 201}));
    EXPECT_EQ(formationStats(_spearHero, base, worn, _bonuses), (CombatStats{158, 14, 201}));
    // Effect 21 triples all three values, but only for soldiers of class 20; class 22 below stays
    // at its base.
    EXPECT_EQ(liveStageStats(_spearmen, base, {}, _bonuses), (CombatStats{303, 30, 300}));
    for (const auto& other :
         {unit(CharacterType_Leader, SoldierType_Dun), unit(CharacterType_Soldier, SoldierType_Qiang, 22)})
        EXPECT_EQ(liveStageStats(other, base, {}, _bonuses), (CombatStats{101, 10, 100}));
}

TEST_F(UnitStatsTest, RunesHelpSoldiersOnlyAndTheFirstDefensiveOneCounts) {
    inlay(0, 39, {.type = 3, .dr = 5});  // reduces damage whatever the soldier type
    inlay(1, 38, {.type = 4, .dr = 40}); // a shield rune
    inlay(2, 34, {.hp = 10, .type = 4, .dr = 20});
    inlay(3, 35, {.ap = 25, .type = 1, .dr = 9});
    inlay(4, 36, {.hp = 50, .ap = 50});

    // Rune values are percentages: 10 turns 105 into 115.5 and 25 turns 10 into 12.5. The rune in
    // slot 4 does not fit spearmen. The 20 comes from slot 2, as slot 1 is for shields and slot 3
    // comes later.
    EXPECT_EQ(formationStats(_spearmen, {105, 10, 100}, {}, _bonuses), (CombatStats{115.5, 12.5, 100, 20, 30005}));
    EXPECT_EQ(formationStats(_spearHero, {105, 10, 100}, {}, _bonuses), (CombatStats{105, 10, 100}));
}

TEST_F(UnitStatsTest, TheWarFlagNeedsSixRunesAndCountsOnLiveStagesOnly) {
    _tables._zhanqiConfig.set(2, {.flaglv = 2, .val1 = 10, .val2 = 50});
    for (int slot = 0; slot < 5; ++slot)
        inlay(slot, 40, {.lv = 2 + slot});
    EXPECT_EQ(liveStageStats(_spearHero, {100, 10, 100}, {}, _bonuses), (CombatStats{100, 10, 100}));

    // The sixth rune completes the flag. The levels are now 2 to 6 and 9, and the lowest, 2, is
    // also the only flag row: 100 gains 10 percent and 10 gains 50.
    inlay(5, 40, {.lv = 9});
    EXPECT_EQ(liveStageStats(_spearHero, {100, 10, 100}, {}, _bonuses), (CombatStats{110, 15, 100}));
    EXPECT_EQ(formationStats(_spearHero, {100, 10, 100}, {}, _bonuses), (CombatStats{100, 10, 100}));
}

} // namespace
} // namespace velmora
