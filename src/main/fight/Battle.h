#pragma once

#include "libfight/Stage.h"
#include "main/Config/UnitStats.h"
#include "main/fight/Buffs.h"
#include "main/fight/FightConstants.h"
#include "main/fight/FightObserver.h"

namespace velmora {
class TableDataManager;
struct SkillRow;
} // namespace velmora

namespace velmora::fight {

struct UnitSetup {
    Side side = Side::Attacker;
    int tableId = 0;
    Tile tile;
    CombatStats stats;
    /// 0 means the same as `stats.hp`.
    double maxHp = 0;
    int teamIndex = 0;
};

/// A stage with the rules that every kind of fight shares: what a unit is made of, what its blows do, and what a hero
/// skill does where it lands. Peers replay each other's fights, so the order of every operation here is a rule too.
class Battle {
public:
    /// Without an observer the battle is headless. The tables and the observer must outlive it.
    Battle(const TableDataManager& tables, const FieldShape& field, int32_t seed, int stepBound,
           FightObserver* observer);

    /// Null, with no unit made, when it has no hit points or no normal attack. Throws for an unknown table id.
    Unit* createUnit(const UnitSetup& setup);
    Unit& createBase(Side side, double hp, Tile tile);

    /// One step of the stage and its blows. Undrawn steps tell the observer only of hit points lost.
    StageResult step(bool drawn);

    /// Lands a hero skill on `area` columns and rows around `center`, and returns the damage dealt.
    int64_t calc_skill2_damage(bool drawn, const Unit& caster, double hurt, Tile center, Tile area, int skillId);
    /// The columns and rows that a skill hurts.
    Tile skillArea(int skillId) const;

    /// Makes every unit, now and later, walk and strike `factor` times as fast.
    void changeSpeed(int factor);
    int speedFactor() const { return _speedFactor; }
    /// A unit's own speed in tiles a step, before the battle's factor.
    double ownSpeed(const Unit& unit) const;
    void setSpeed(Unit& unit, double tilesPerStep);
    void restoreSpeed(Unit& unit) { setSpeed(unit, ownSpeed(unit) * _speedFactor); }

    /// What a side's bases have left together.
    double baseHp(Side side) const;

    const TableDataManager& tables() const { return _tables; }
    Stage& stage() { return _stage; }
    const Stage& stage() const { return _stage; }
    Buffs& buffs() { return _buffs; }

private:
    void setAttackInterval(Unit& unit, double steps);
    void normalAttack(Unit& unit, Unit& target);
    void hit(const Unit& unit, Unit& victim);
    int64_t skillHit(bool drawn, Unit& victim, double damage);
    void strengthenComrades(bool drawn, const Unit& caster, const SkillRow& skill, std::span<const int> buffIds);
    void setHp(Unit& unit, double hp);
    double deathDelay(const Unit& unit, const Unit& target) const;

    const TableDataManager& _tables;
    FightObserver* _observer;
    Stage _stage;
    Buffs _buffs{*this};
    std::vector<const Unit*> _bases;
    int _speedFactor = 1;
    bool _stepIsDrawn = false;
};

inline bool isBase(const Unit& unit) {
    return unit.values.tableId == BaseTableId;
}

} // namespace velmora::fight
