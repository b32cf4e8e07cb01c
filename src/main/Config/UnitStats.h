#pragma once

#include <array>
#include <map>

// The arithmetic of a unit's strength. The client fights with these numbers and the server checks and ranks with them.

namespace velmora {

struct CharacterRow;
class TableDataManager;

struct UnitStats {
    int hp = 0;
    int attack = 0;
    int attackSpeed = 0;

    UnitStats& operator+=(const UnitStats& other);
    bool operator==(const UnitStats&) const = default;
};

/// Hit points and attack grow with every level after the first; attack speed does not.
UnitStats statsAtLevel(const CharacterRow& unit, int level);

/// What a piece of equipment adds at a strengthening level; nothing when the equipment table lacks that row.
UnitStats equipmentStats(const TableDataManager& tables, int itemId, int level);

/// What strengthens every unit of one lord.
struct ArmyBonuses {
    /// What a technology grants now, or `unresearched` before its first level.
    double technologyValue(int valtype, double unresearched = 1) const;
    /// How many heroes a formation may hold.
    int heroLimit() const;
    /// The quality up to which soldiers may advance.
    int soldierStage() const;
    /// The level of the war flag: that of its lowest rune, and 0 while a slot is empty.
    int runeLevel() const;

    const TableDataManager& tables;
    std::map<int, int> technologyRows{}; ///< the row of the level reached, by `valtype`
    std::array<int, 6> runes{};          ///< the item ids in the war flag's slots; 0 for an empty one
};

/// A unit as it enters a fight.
struct CombatStats {
    double hp = 0;
    double attack = 0;
    double attackSpeed = 0;
    int skillDefence = 0;  ///< percent off skill damage
    int typeReduction = 0; ///< the attacker's soldier type x 10000, plus the percent off his damage

    bool operator==(const CombatStats&) const = default;
};

/// For a live stage: technology, equipment, the war flag and, for soldiers, its runes. Nothing is rounded.
CombatStats liveStageStats(const CharacterRow& unit, UnitStats base, UnitStats equipment, const ArmyBonuses& bonuses);

/// For a fight between formations: technology and equipment, rounded down, then the soldiers' runes. The war flag's
/// own level does not count here.
CombatStats formationStats(const CharacterRow& unit, UnitStats base, UnitStats equipment, const ArmyBonuses& bonuses);

} // namespace velmora
