#pragma once

#include "main/fight/FightObserver.h"

namespace velmora::fight {

class LeaderSkillInfo;

/// What a live stage tells besides its fighting. It starts silently, in round 1 with a population of 15.
class LiveStageObserver : public FightObserver {
public:
    virtual void peopleChanged(int /*roundPeople*/) {}
    /// The whole seconds left in the round, from 10 down.
    virtual void roundTimerChanged(int /*roundTime*/) {}
    virtual void roundBegan(int /*round*/) {}

    /// A unit of either side has entered, after `unitCreated`.
    virtual void unitDeployed(Unit&) {}
    /// One of the player's heroes has entered, and has his skill record.
    virtual void leaderDeployed(int /*heroId*/) {}
    virtual void leaderDied(int /*heroId*/) {}
    /// In every frame in which a hero's countdown runs.
    virtual void leaderCharging(int /*heroId*/, int /*percentLeft*/, const LeaderSkillInfo&) {}
};

} // namespace velmora::fight
