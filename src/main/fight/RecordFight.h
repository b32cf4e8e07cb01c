#pragma once

#include "main/fight/Battle.h"
#include "main/fight/HeroRoll.h"
#include "protocol/FightInfo.h"

namespace velmora::fight {

/// A fight that a record describes, computed or replayed. It shares nothing with any other fight, and takes the same
/// course with an observer as without.
class RecordFight {
public:
    /// Puts both sides on the stage. Throws `engine::Error`, before the observer hears anything, for a record that
    /// `checkRecord` rejects. The tables and the observer must outlive the fight.
    RecordFight(const TableDataManager& tables, FightInfo record, FightObserver* observer = nullptr);

    /// Runs, undrawn, the steps that the record's `time` says are already over.
    void fastForward();

    /// One step, drawn if there is an observer. Any result but `Running` is the end; stepping on does not change it.
    StageResult step() { return step(_observer != nullptr); }

    /// The record as it is reported: result, length, and only the winner's teams, with their survivors. A fight that
    /// ran out of steps keeps both sides as they came.
    FightInfo calc_result() const;

    const FightInfo& record() const { return _record; }
    Battle& battle() { return _battle; }
    const Battle& battle() const { return _battle; }

private:
    struct QueuedHeroSkill {
        Unit* caster;
        const Unit* target;
        int skillId;
    };

    void placeTeam(Side side, const FightTeam& team, int teamIndex);
    StageResult step(bool drawn);
    void checkPvpSkill(bool drawn);
    void fireQueuedSkills(bool drawn);
    Unit* defendingCaster();
    void queueSkill(bool drawn, Unit* caster);

    FightInfo _record;
    FightObserver* _observer;
    Battle _battle;
    HeroRoll::Draw _draw;
    BySide<HeroRoll> _heroes;
    std::vector<QueuedHeroSkill> _queued;
    /// The number of the step under way, from 1, and of the one in which a skill was last queued.
    int _tick = 1;
    int _queuedAt = 0;
    StageResult _result = StageResult::Running;
};

/// Runs a record to its end at once, and returns it as it is reported. Throws for a record that is rejected.
FightInfo CalculateFightInfo(const TableDataManager& tables, const FightInfo& record);

/// The record from which a computed fight is replayed: the teams as they began, with the result and length of
/// `outcome`. Its `frames` cuts the heroes' skills off where the computed fight had them end.
FightInfo replayOf(FightInfo record, const FightInfo& outcome);

} // namespace velmora::fight
