/*
 * Keeps two lists: `_timed` holds one entry for each buff running on a unit, `_sideWide` the buffs
 * waiting for a whole side. `produceAllBuff` fills the latter, and `addAllBuff` turns it into
 * timed entries unit by unit. `countDown` ends entries and has `removeBuff` undo their effect.
 */
#include "main/fight/Buffs.h"

#include "main/Config/TableDataManager.h"
#include "main/fight/Battle.h"

namespace velmora::fight {

// Changes speed alone; attack and `maxHp` are doubled by the battle beforehand. The change is
// taken from the unit's own speed, so a second slowing replaces the first instead of multiplying
// with it.
void Buffs::addBuff(Unit& unit, std::span<const int> buffIds) {
    if (isBase(unit)) return;
    for (const int id : buffIds) {
        const SkillBuffRow& buff = _battle.tables()._SkillBuffDataManager.at(id);
        if (buff.property == BuffProperty::MoveSpeed)
            _battle.setSpeed(unit, _battle.ownSpeed(unit) * (1 + buff.val / 100.0));
        if (buff.property == BuffProperty::Stun) _battle.setSpeed(unit, 0);
        start(unit, id);
    }
}

void Buffs::produceAllBuff(const Unit& caster, std::span<const int> buffIds) {
    for (const int id : buffIds) {
        const int property = _battle.tables()._SkillBuffDataManager.at(id).property;
        if (property == BuffProperty::SideInvincible) _sideWide.push_back({id, caster.side});
        if (property == BuffProperty::SideStun) _sideWide.push_back({id, opposite(caster.side)});
    }
}

void Buffs::addAllBuff(Unit& unit, FightObserver* observer) {
    if (_sideWide.empty() || isBase(unit) || unit.values.hp <= 0) return;
    for (const auto [id, side] : _sideWide) {
        if (side != unit.side) continue;
        if (_battle.tables()._SkillBuffDataManager.at(id).property == BuffProperty::SideStun)
            _battle.setSpeed(unit, FrozenSpeed);
        start(unit, id);
        if (observer) observer->sideWideBuffLanded(unit, id);
    }
}

// An entry with 3 steps left ends in the third call. Effects are undone before entries are erased,
// as `removeBuff` needs their unit and id.
void Buffs::countDown() {
    for (TimedBuff& buff : _timed) {
        buff.stepsLeft -= 1;
        if (buff.stepsLeft <= 0) removeBuff(*buff.unit, buff.id);
    }
    std::erase_if(_timed, [](const TimedBuff& buff) { return buff.stepsLeft <= 0; });
}

// Immunity is nothing but a running entry with one of these ids, so its end needs no undoing.
bool Buffs::isImmune(const Unit& unit) const {
    return std::ranges::any_of(_timed, [&](const TimedBuff& buff) {
        return buff.unit == &unit && (buff.id == BuffId::SideInvincible || buff.id == BuffId::Invincible);
    });
}

void Buffs::start(Unit& unit, int buffId) {
    // Seconds become steps. A repeated buff gets an entry of its own, so an attack doubled twice
    // is also halved twice.
    _timed.push_back({buffId, &unit, _battle.tables()._SkillBuffDataManager.at(buffId).alltime * FTPS});
}

void Buffs::removeBuff(Unit& unit, int buffId) {
    UnitValues& values = unit.values;
    if (values.hp <= 0) return;
    switch (_battle.tables()._SkillBuffDataManager.at(buffId).property) {
    case BuffProperty::MoveSpeed:
    case BuffProperty::Stun:
    case BuffProperty::SideStun: _battle.restoreSpeed(unit); break;
    case BuffProperty::Attack: values.attack /= 2; break;
    case BuffProperty::MaxHp:
        // `maxHp` is still the doubled one here, so the halving must come after.
        if (values.hp > values.maxHp) values.hp -= values.maxHp;
        values.maxHp /= 2;
        break;
    default: break;
    }
}

} // namespace velmora::fight
