/*
 * Turns a unit's base values, its equipment and its lord's bonuses into the numbers it fights
 * with. Both kinds of fight start from `trainedAndEquipped` and end with `addRunes`; they differ
 * in what happens between, the flag's percentages or rounding down. Percentages are taken from the
 * unit's base values and not from the running total, so bonuses add up and do not compound.
 */
#include "main/Config/UnitStats.h"

#include "main/Config/TableDataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace velmora {
namespace {

/// A hero's three technologies (hit points, attack, speed) start here, by soldier type.
constexpr std::array FirstHeroTechnology{TechValType::SpearHeroHp, TechValType::ShieldHeroHp, TechValType::BowHeroHp};
/// Each of these soldier classes has one technology, in this order.
constexpr std::array SoldierClasses{10, 12, 14, 20, 22, 24, 30, 32, 34};

constexpr int SkillResistanceEffect = 3;
// Packs two numbers into one: damage type 2 with 15 percent becomes 20015. The percentage must
// stay below the stride to be readable again.
constexpr int TypeReductionStride = 10000;

/// For hit points, attack and attack speed.
std::array<double, 3> technologyFactors(const CharacterRow& unit, const ArmyBonuses& bonuses) {
    if (unit.isSoldier()) {
        // A soldier with `type1` 20 stands at position 3, so his technology is `FirstSoldierClass`
        // + 3, and its one value scales all three stats. A class outside the list stays at factor
        // 1.
        const auto position = std::ranges::find(SoldierClasses, unit.type1) - SoldierClasses.begin();
        if (position == std::ssize(SoldierClasses)) return {1, 1, 1};
        const double factor = bonuses.technologyValue(TechValType::FirstSoldierClass + int(position));
        return {factor, factor, factor};
    }
    if (unit.soldierType < 1 || unit.soldierType > std::ssize(FirstHeroTechnology)) return {1, 1, 1};
    // The three technologies of a hero type must have consecutive numbers, since only the first is
    // listed.
    const int first = FirstHeroTechnology[size_t(unit.soldierType - 1)];
    return {bonuses.technologyValue(first), bonuses.technologyValue(first + 1), bonuses.technologyValue(first + 2)};
}

// Technology multiplies the base alone: base 100, factor 1.2 and equipment 30 give 150, not 156.
CombatStats trainedAndEquipped(const CharacterRow& unit, UnitStats base, UnitStats equipment,
                               const ArmyBonuses& bonuses) {
    const auto [hp, attack, speed] = technologyFactors(unit, bonuses);
    return {.hp = hp * base.hp + equipment.hp,
            .attack = attack * base.attack + equipment.attack,
            .attackSpeed = speed * base.attackSpeed + equipment.attackSpeed};
}

// Two bonuses of 10 percent on a base of 200 add 20 each, in either order.
void addPercent(CombatStats& stats, UnitStats base, double hpPercent, double attackPercent) {
    stats.hp += base.hp * hpPercent / 100;
    stats.attack += base.attack * attackPercent / 100;
}

/// Of several defensive runes of one kind, the one in the lowest slot counts.
void addRunes(CombatStats& stats, const CharacterRow& unit, UnitStats base, const ArmyBonuses& bonuses) {
    if (!unit.isSoldier()) return;
    for (const int runeId : bonuses.runes) {
        if (runeId <= 0) continue;
        const auto& rune = bonuses.tables._runeCostConfig.at(runeId);
        const PropRow& item = bonuses.tables._PropDataManager.at(runeId);
        const bool ownType = item.isRune() && item.runeSoldierType() == unit.soldierType;
        if (ownType) addPercent(stats, base, rune.hp, rune.ap);

        // Skill resistance works only for the rune's own soldier type, while a damage type
        // reduction helps every soldier, which is why the second branch does not ask for
        // `ownType`. A field still at 0 has not been claimed by an earlier slot.
        if (rune.type == RuneEffectKind::SkillResistance) {
            if (ownType && item.runeEffect() == SkillResistanceEffect && stats.skillDefence == 0)
                stats.skillDefence = rune.dr;
        } else if (rune.type >= RuneEffectKind::FirstDamageType && rune.type <= RuneEffectKind::LastDamageType &&
                   stats.typeReduction == 0) {
            stats.typeReduction = rune.type * TypeReductionStride + rune.dr;
        }
    }
}

} // namespace

UnitStats& UnitStats::operator+=(const UnitStats& other) {
    hp += other.hp;
    attack += other.attack;
    attackSpeed += other.attackSpeed;
    return *this;
}

UnitStats statsAtLevel(const CharacterRow& unit, int level) {
    return {unit.hpAt(level), unit.attackAt(level), unit.attackSpeed};
}

UnitStats equipmentStats(const TableDataManager& tables, int itemId, int level) {
    const EquipRow* row = tables.equipStats(itemId, level);
    return row ? UnitStats{row->hp, row->ap, row->as} : UnitStats{};
}

double ArmyBonuses::technologyValue(int valtype, double unresearched) const {
    // A technology without an entry and an entry whose row the table lacks both count as
    // unresearched.
    const auto found = technologyRows.find(valtype);
    const auto* row = found == technologyRows.end() ? nullptr : tables._TechnologyDataManager.find(found->second);
    return row ? row->val : unresearched;
}

int ArmyBonuses::heroLimit() const {
    // The fallback of 3 replaces the usual 1, which suits factors but not a count.
    return int(technologyValue(TechValType::FormationHeroes, 3));
}

int ArmyBonuses::soldierStage() const {
    return int(technologyValue(TechValType::SoldierStage, 2));
}

int ArmyBonuses::runeLevel() const {
    // The start value never survives, since there are six slots and an empty one counts as 0.
    // Levels 4, 4, 3, 5, 4, 4 give 3.
    int lowest = INT_MAX;
    for (const int runeId : runes)
        lowest = std::min(lowest, runeId > 0 ? tables._runeCostConfig.at(runeId).lv : 0);
    return lowest;
}

CombatStats liveStageStats(const CharacterRow& unit, UnitStats base, UnitStats equipment, const ArmyBonuses& bonuses) {
    CombatStats stats = trainedAndEquipped(unit, base, equipment, bonuses);
    // Level 0 means no flag, so no row is looked up for it.
    if (const int level = bonuses.runeLevel(); level > 0) {
        const auto& flag = bonuses.tables._zhanqiConfig.at(level);
        addPercent(stats, base, flag.val1, flag.val2);
    }
    addRunes(stats, unit, base, bonuses);
    return stats;
}

CombatStats formationStats(const CharacterRow& unit, UnitStats base, UnitStats equipment, const ArmyBonuses& bonuses) {
    CombatStats stats = trainedAndEquipped(unit, base, equipment, bonuses);
    // Rounding has to come before the runes: their percentages can bring fractions back, which
    // then stay in the result.
    for (double* value : {&stats.hp, &stats.attack, &stats.attackSpeed})
        *value = std::floor(*value);
    addRunes(stats, unit, base, bonuses);
    return stats;
}

} // namespace velmora
