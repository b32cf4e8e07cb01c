#pragma once

#include "libfight/Unit.h"

#include <span>

namespace velmora::fight {

/// What the rules tell whoever draws a fight. Nothing an observer needs to do changes the outcome: it may destroy
/// dead units, but must not step or delete the fight from inside a call.
class FightObserver {
public:
    virtual ~FightObserver() = default;

    /// A hero or a soldier has been put on the stage. Bases are not reported.
    virtual void unitCreated(Unit&) {}
    /// Once in every drawn step for each hero and soldier that is not destroyed, after all have acted.
    virtual void unitUpdated(Unit&) {}
    /// Once for each unit after a replay's undrawn steps, with the state in which they left it.
    virtual void unitFastForwarded(Unit&) {}

    /// A drawn blow or hero skill is about to hurt the unit.
    virtual void unitHit(const Unit&, bool /*bySkill*/) {}
    /// A side has lost hit points. Of a replay's undrawn steps the blows are reported, but not the skills.
    virtual void sideHurt(Side, double /*hpChange*/) {}
    /// A base was struck. `hp` is what its side's two bases have left, `maxHp` what they began with.
    virtual void baseHurt(int /*guid*/, double /*hp*/, double /*maxHp*/) {}

    /// A drawn hero skill has reached a unit that lives on. The list may be empty.
    virtual void buffsLanded(const Unit&, std::span<const int> /*buffIds*/) {}
    /// A buff on a whole side has reached one of its units in a drawn step.
    virtual void sideWideBuffLanded(const Unit&, int /*buffId*/) {}

    /// A hero takes up his casting pose.
    virtual void skillBegun(const Unit& /*caster*/) {}
    /// In a record fight, a hero's skill has dealt `damage` around `target`.
    virtual void skillFired(int /*skillId*/, Unit& /*caster*/, Point /*target*/, int64_t /*damage*/) {}
};

} // namespace velmora::fight
