/*
 * Sets units up on the stage and applies what blows and hero skills do to them. `step` runs the
 * stage loop, whose callback lets each unit strike and then take waiting side-wide buffs;
 * `calc_skill2_damage` is called apart from it. Both kinds of damage end in `setHp`, which sends a
 * unit to its death state. Unit values hold the attack interval at normal speed, and the speed
 * factor is applied on the way to the stage.
 */
#include "main/fight/Battle.h"

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"

#include <cmath>

namespace velmora::fight {
namespace {

/// The army table's `moveSpeed` of a unit that covers a tile in every step.
constexpr double MoveSpeedScale = 3000;

/// Seconds for which a figure outlives a melee blow, and an arrow's flight.
constexpr double MeleeDeathDelay = 0.3;
constexpr double ShotDeathDelay = 0.5;

/// The percent that `victim` takes off the blows of `soldierType`.
int typeReduction(const Unit& victim, int soldierType) {
    // The digits above the last four name a soldier type and the last three a percent: 30025 takes
    // 25 percent off blows of type 3. A code below 10000 names no type and must not match a
    // `soldierType` of 0.
    const int code = victim.values.reduce_type_dr;
    return code / 10000 > 0 && code / 10000 == soldierType ? code % 1000 : 0;
}

// A skill's buffs by who receives them: a whole side through the queue in `Buffs`, the enemies
// hit, or the caster's comrades.
struct SkillBuffs {
    std::vector<int> sideWide;
    std::vector<int> enemy;
    std::vector<int> own;
};

SkillBuffs buffsOf(const TableDataManager& tables, const SkillRow& skill) {
    SkillBuffs buffs;
    for (const int id : skill.buff) {
        if (id == 0) continue;
        if (id == BuffId::SideInvincible || id == BuffId::SideStun)
            buffs.sideWide.push_back(id);
        else if (tables._SkillBuffDataManager.at(id).target == BuffTarget::Enemies)
            buffs.enemy.push_back(id);
        else
            buffs.own.push_back(id);
    }
    return buffs;
}

// Three columns reach one tile to either side of the center, hence the minus one.
TileRange areaAround(Tile center, Tile size) {
    return TileRange::around(center, (size.col - 1) / 2.0, (size.row - 1) / 2.0);
}

} // namespace

Battle::Battle(const TableDataManager& tables, const FieldShape& field, int32_t seed, int stepBound,
               FightObserver* observer)
    : _tables(tables), _observer(observer), _stage(field, seed, stepBound) {
    // The callback keeps `this`, so a battle must stay at the address where it was built.
    _stage.unit_update_callback([this](Unit& unit) {
        // The blow comes before the side-wide buffs, so a unit that is stunned in this step still
        // strikes in it.
        if (unit.state == FIGHT_STATE_ATTACK && unit.target) normalAttack(unit, *unit.target);
        _buffs.addAllBuff(unit, _stepIsDrawn ? _observer : nullptr);
    });
}

Unit* Battle::createUnit(const UnitSetup& setup) {
    if (setup.stats.hp <= 0) return nullptr;
    const CharacterRow& row = _tables._CharacterDataManager.at(setup.tableId);
    const SkillRow* attack = _tables._SkillDataManager.find(row.skill1);
    if (!attack) return nullptr;
    // Looked up before `add_unit`, so that a failing lookup leaves no half-made unit on the stage.
    const Tile zone = skillArea(row.skill1);

    Unit& unit = _stage.add_unit(setup.side, row.isHero(), setup.tableId, setup.tile);
    UnitValues& values = unit.values;
    values.hp = setup.stats.hp;
    values.maxHp = setup.maxHp != 0 ? setup.maxHp : setup.stats.hp;
    values.attack = setup.stats.attack;
    // An attack speed of 50 gives two seconds' worth of steps. This stays free of the speed
    // factor, so that `changeSpeed` can divide it afresh each time.
    values.attackInterval = 100 / setup.stats.attackSpeed * FTPS;
    values.skill_def = setup.stats.skillDefence;
    values.reduce_type_dr = setup.stats.typeReduction;
    values.teamIndex = setup.teamIndex;
    values.attackSkillId = row.skill1;
    values.soldierType = row.soldierType;
    values.zoneType = attack->zoneType;
    values.zoneCols = zone.col;
    values.zoneRows = zone.row;

    setAttackInterval(unit, values.attackInterval / _speedFactor);
    // Figures that cannot hurt are extras in a scripted scene, whose script moves them.
    if (_observer && values.attack == 0)
        setSpeed(unit, FrozenSpeed);
    else
        restoreSpeed(unit);
    _stage.unit_search_info(unit, row.lookZoneX, row.lookZoneY, TILE_SHERCH);
    if (_observer) _observer->unitCreated(unit);
    return &unit;
}

Unit& Battle::createBase(Side side, double hp, Tile tile) {
    Unit& base = _stage.add_unit(side, false, BaseTableId, tile);
    _stage.unit_body_info(base, 80, 1000, 0);
    base.values.hp = hp;
    // A base of 500 hit points starts at 500 of 1000, so `maxHp` does not tell what it began with.
    base.values.maxHp = hp * 2;
    // `baseHp` reads through this pointer later, so the stage must keep its units in place.
    _bases.push_back(&base);
    return base;
}

StageResult Battle::step(bool drawn) {
    // Set before the loop, because the callback reads it. It also implies an observer, which is
    // why drawn branches use `_observer` without a test.
    _stepIsDrawn = drawn && _observer;
    const StageResult result = _stage.stage_loop();
    // Dropped after all units had their turn; a side-wide buff queued from now on waits for the
    // next step.
    _buffs.dropSideWide();
    // Drawing follows the whole step, so that those who fall in the last one are seen to fall.
    for (size_t index = 0; _stepIsDrawn && index < _stage.units().size(); ++index) {
        Unit& unit = _stage.units()[index];
        if (!unit.destroyed && !isBase(unit)) _observer->unitUpdated(unit);
    }
    return result;
}

void Battle::normalAttack(Unit& unit, Unit& target) {
    // Set before the blow, which may already put the target into its death state.
    if (_stepIsDrawn) target.values.deathDelay = deathDelay(unit, target);
    if (unit.values.zoneType == AttackType_DanTi) return hit(unit, target);
    const TileRange area = areaAround(unit_cpos(target), {unit.values.zoneCols, unit.values.zoneRows});
    _stage.effect_range(opposite(unit.side), area, [&](Unit& victim) { hit(unit, victim); });
}

// An attack of 100 with a counter of 1.5 against a reduction of 25 percent takes 150 * 0.75 =
// 112.5. An immune victim loses nothing, yet the blow is still reported. Bases take no counter.
void Battle::hit(const Unit& unit, Unit& victim) {
    const int type = unit.values.soldierType;
    const double counter = isBase(victim) ? 1 : _tables.counterMultiplier(type, victim.values.soldierType);
    const double raw = _buffs.isImmune(victim) ? 0 : unit.values.attack * counter;
    const double share = (100 - typeReduction(victim, type)) / 100.0;
    const double before = victim.values.hp;

    if (_stepIsDrawn) _observer->unitHit(victim, false);
    setHp(victim, before - raw * share);
    if (!_observer) return;
    _observer->sideHurt(victim.side, (victim.alive() ? raw : before) * share);
    // Comes after `setHp`, since `baseHp` sums the hit points as they stand.
    if (isBase(victim)) _observer->baseHurt(victim.id, baseHp(victim.side), victim.values.maxHp);
}

// Damage and enemy buffs come first, then the comrades' buffs, then the side-wide ones. Bases are
// left out. A `hurt` of 200 against a `skill_def` of 25 takes 150; soldier types play no part.
int64_t Battle::calc_skill2_damage(bool drawn, const Unit& caster, double hurt, Tile center, Tile area, int skillId) {
    drawn = drawn && _observer;
    const SkillRow& skill = _tables._SkillDataManager.at(skillId);
    const SkillBuffs buffs = buffsOf(_tables, skill);

    int64_t total = 0;
    _stage.effect_range(opposite(caster.side), areaAround(center, area), [&](Unit& victim) {
        if (isBase(victim)) return;
        total += skillHit(drawn, victim, hurt * (100 - victim.values.skill_def) / 100);
        // Buffs go to survivors only.
        if (!victim.alive()) return;
        if (drawn) _observer->buffsLanded(victim, buffs.enemy);
        _buffs.addBuff(victim, buffs.enemy);
    });
    strengthenComrades(drawn, caster, skill, buffs.own);
    _buffs.produceAllBuff(caster, buffs.sideWide);
    return total;
}

// Counts no more than the victim had: 150 against 80 left returns 80. Fractions are cut per
// victim, not on the total, so two hits of 10.7 add up to 20.
int64_t Battle::skillHit(bool drawn, Unit& victim, double damage) {
    const double dealt = std::min(victim.values.hp, damage);
    if (drawn) {
        _observer->unitHit(victim, true);
        _observer->sideHurt(victim.side, dealt);
    }
    setHp(victim, victim.values.hp - damage);
    return int64_t(std::floor(dealt));
}

void Battle::strengthenComrades(bool drawn, const Unit& caster, const SkillRow& skill, std::span<const int> buffIds) {
    const std::optional<Tile> size = BUFF_SIZE(skill.zoneType);
    if (buffIds.empty() || !size) return;
    // The first buff alone decides what is doubled. `Buffs::removeBuff` halves it again at the
    // end, so the two factors must change together.
    const int property = _tables._SkillBuffDataManager.at(buffIds.front()).property;
    const TileRange area = TileRange::around(unit_cpos(caster), size->col / 2.0, size->row / 2.0);
    _stage.effect_range(caster.side, area, [&](Unit& comrade) {
        if (property == BuffProperty::Attack) comrade.values.attack *= 2;
        if (property == BuffProperty::MaxHp) {
            // Odd, but peers compute it so: the unit lives on with nothing, until the next blow.
            comrade.values.hp = 0;
            comrade.values.maxHp *= 2;
        }
        if (drawn) _observer->buffsLanded(comrade, buffIds);
        _buffs.addBuff(comrade, buffIds);
    });
}

// Tests the value before clamping, and exactly 0 is death too: 30 less 50 stores 0 and kills. Code
// that writes `hp` directly, as the doubling of `maxHp` does, bypasses this.
void Battle::setHp(Unit& unit, double hp) {
    unit.values.hp = std::max(hp, 0.0);
    if (hp <= 0) _stage.unit_state(unit, FIGHT_STATE_DEATH);
}

// For an archer, a distance of 300 at a flight speed of 600 gives 0.5 + 0.5 = 1 second. Without a
// usable flight speed the flight counts as 1 second.
double Battle::deathDelay(const Unit& unit, const Unit& target) const {
    if (unit.values.soldierType != SoldierType_Gong) return MeleeDeathDelay;
    const auto* flight = _tables._SkillAttackEffectDataManager.find(unit.values.attackSkillId);
    const double distance = std::hypot(target.position.x - unit.position.x, target.position.y - unit.position.y);
    return (flight && flight->_MoveSpeed > 0 ? distance / flight->_MoveSpeed : 1) + ShotDeathDelay;
}

Tile Battle::skillArea(int skillId) const {
    const SkillPosRow& zone = _tables._SkillPosDataManager.at(_tables._SkillDataManager.at(skillId).zoneType);
    return {zone.x, zone.y};
}

// `factor` must be positive. Repeating the current one leaves speeds set by buffs alone. The field
// is set before the loop because `restoreSpeed` reads it.
void Battle::changeSpeed(int factor) {
    if (factor == _speedFactor) return;
    _speedFactor = factor;
    for (Unit& unit : _stage.units()) {
        if (!unit.alive() || isBase(unit)) continue;
        setAttackInterval(unit, unit.values.attackInterval / factor);
        restoreSpeed(unit);
    }
}

// A `moveSpeed` of 600 gives 0.2 tiles a step.
double Battle::ownSpeed(const Unit& unit) const {
    return _tables._CharacterDataManager.at(unit.values.tableId).moveSpeed / MoveSpeedScale;
}

// The stage takes size and speed in one call, so the unchanged size is passed again.
void Battle::setSpeed(Unit& unit, double tilesPerStep) {
    const CharacterRow& row = _tables._CharacterDataManager.at(unit.values.tableId);
    _stage.unit_body_info(unit, row.height, row.width, tilesPerStep);
}

void Battle::setAttackInterval(Unit& unit, double steps) {
    const CharacterRow& row = _tables._CharacterDataManager.at(unit.values.tableId);
    _stage.unit_attack_info(unit, row.maxAttackDistance, row.maxAttackDistance, row.attackDistanceMin,
                            row.attackDistanceMin, steps);
}

// A fallen base adds 0, as `setHp` never stores less.
double Battle::baseHp(Side side) const {
    double total = 0;
    for (const Unit* base : _bases) {
        if (base->side == side) total += base->values.hp;
    }
    return total;
}

} // namespace velmora::fight
