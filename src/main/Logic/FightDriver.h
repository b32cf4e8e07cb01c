#pragma once

#include "main/fight/LiveStage.h"
#include "main/fight/RecordFight.h"

#include <memory>

namespace velmora {

class GameLevel;

/// Owns a level's fight, steps it once a frame, and turns what the rules report into figures, effects and events.
class FightDriver : private fight::LiveStageObserver {
public:
    explicit FightDriver(GameLevel& level) : _level(level) {}

    /// False, with the failure reported, for a record that is rejected.
    bool startReplay(const FightInfo& record);
    void startLiveStage(fight::LiveStageSetup setup);

    void UpdateFight();
    void EndFight();
    bool stepping() const { return _stepping; }

    /// At most one of the two exists. It outlasts the end of the stepping.
    fight::LiveStage* liveStage() const { return _liveStage.get(); }
    fight::RecordFight* replay() const { return _replay.get(); }
    /// Throws before a fight has started.
    fight::Battle& battle() const;

private:
    void conclude(bool attackerWon);

    void unitCreated(fight::Unit& unit) override;
    void unitUpdated(fight::Unit& unit) override;
    void unitFastForwarded(fight::Unit& unit) override;
    void sideHurt(fight::Side side, double hpChange) override;
    void baseHurt(int guid, double hp, double maxHp) override;
    void buffsLanded(const fight::Unit& unit, std::span<const int> buffIds) override;
    void sideWideBuffLanded(const fight::Unit& unit, int buffId) override;
    void skillBegun(const fight::Unit& caster) override;
    void skillFired(int skillId, fight::Unit& caster, fight::Point target, int64_t damage) override;
    void peopleChanged(int roundPeople) override;
    void roundTimerChanged(int roundTime) override;
    void roundBegan(int round) override;
    void unitDeployed(fight::Unit& unit) override;
    void leaderDeployed(int heroId) override;
    void leaderDied(int heroId) override;
    void leaderCharging(int heroId, int percentLeft, const fight::LeaderSkillInfo& skills) override;

    GameLevel& _level;
    std::unique_ptr<fight::LiveStage> _liveStage;
    /// Shared with the step under way, whose listeners may start another replay.
    std::shared_ptr<fight::RecordFight> _replay;
    bool _stepping = false;
};

} // namespace velmora
