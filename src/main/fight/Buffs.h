#pragma once

#include "libfight/Unit.h"

#include <span>
#include <vector>

namespace velmora::fight {

class Battle;
class FightObserver;

/// The buffs that the rules know by id, not by property.
namespace BuffId {
enum : int { SideInvincible = 2005, SideStun = 2006, Invincible = 2007 };
}

/// The lasting effects of hero skills in one battle.
class Buffs {
public:
    explicit Buffs(Battle& battle) : _battle(battle) {}

    /// Starts the buffs on a unit. Slowing and stunning take hold here; bases take no buff.
    void addBuff(Unit& unit, std::span<const int> buffIds);
    /// Announces buffs on a whole side, which reach its units during the next step.
    void produceAllBuff(const Unit& caster, std::span<const int> buffIds);
    /// Gives a unit the announced buffs of its side.
    void addAllBuff(Unit& unit, FightObserver* observer);
    void dropSideWide() { _sideWide.clear(); }

    /// Takes a step off every buff, and ends those that have run out.
    void countDown();

    /// Whether normal attacks do nothing to the unit.
    bool isImmune(const Unit& unit) const;

private:
    struct TimedBuff {
        int id;
        Unit* unit;
        double stepsLeft;
    };
    struct SideWideBuff {
        int id;
        Side side;
    };

    void start(Unit& unit, int buffId);
    void removeBuff(Unit& unit, int buffId);

    Battle& _battle;
    std::vector<TimedBuff> _timed;
    std::vector<SideWideBuff> _sideWide;
};

} // namespace velmora::fight
