/*
 * Runs a recorded fight step by step, adding the heroes' skills to what the battle does itself.
 * The constructor checks the record and places the teams; each `step` then advances the battle and
 * afterwards `checkPvpSkill` queues or fires skills. Skills go through one queue and take effect a
 * fixed delay after the latest queueing. `calc_result` reads the survivors off the stage, and
 * `replayOf` turns such an outcome back into a record to be played again.
 */
#include "main/fight/RecordFight.h"

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordCheck.h"

namespace velmora::fight {
namespace {

/// Steps between a side's rolls for a hero skill, and from the latest queueing to the effect.
constexpr int SkillCadence = 120;
// A later queueing holds back what already waits: a skill queued in step 599 and another in step
// 600 both land in step 630.
constexpr int SkillDelay = 30;

/// The stage that shows a new player hero skills: there the attacker never fails his roll.
constexpr int ShowcaseStage = 10;

// The moments are 599, 900, 1050, 1200 and so on.
bool isWorldBossMoment(int tick) {
    return tick == 599 || (tick >= 900 && (tick - 900) % 150 == 0);
}

// Lets the check run in the constructor's initialiser list, before the battle is built from the
// record.
FightInfo checked(const TableDataManager& tables, FightInfo record) {
    checkRecord(tables, record);
    return record;
}

// Only the column is mirrored for the defender: his column 0 is the last one of the stage, while
// rows stay the same.
Tile tileOf(Side side, const FightTeam& team, Tile place) {
    const int col = team.y + place.col;
    return {side == Side::Attacker ? col : TILE_COL_COUNT - 1 - col, team.x + place.row};
}

} // namespace

// `_record` is declared before `_battle`, so it is already checked when its seed is read. The hero
// rolls draw from the stage's own random numbers, so changing the order or number of rolls changes
// the course of a fight.
RecordFight::RecordFight(const TableDataManager& tables, FightInfo record, FightObserver* observer)
    : _record(checked(tables, std::move(record))), _observer(observer),
      _battle(tables, RecordField, _record.seed,
              observer && _record.frames == FightInfo::Scripted ? PlayedStepBound : RecordStepBound, observer),
      _draw([this] { return _battle.stage().rand(); }) {
    for (const Side side : {Side::Attacker, Side::Defender}) {
        int teamIndex = 0;
        for (const FightTeam& team : (side == Side::Attacker ? _record.attacker : _record.defender).teams)
            placeTeam(side, team, ++teamIndex);
    }
    for (Unit& unit : _battle.stage().units())
        _battle.stage().unit_state(unit, FIGHT_STATE_MOVE);
}

void RecordFight::placeTeam(Side side, const FightTeam& team, int teamIndex) {
    const auto& army = _battle.tables()._CharacterDataManager;
    const CombatStats heroStats{double(team.hero_hp), double(team.hero_attack), double(team.hero_attack_speed)};
    // `createUnit` may give no unit; the hero's row is looked up only when it does, since the id
    // of a hero left out is unchecked.
    if (Unit* hero = _battle.createUnit(
            {side, team.hero_id, tileOf(side, team, HeroPlace), heroStats, double(team.hero_hp_max), teamIndex}))
        _heroes[side].add(*hero, army.at(team.hero_id).skillodds);

    // Must come before the lookup below, because without soldiers `soldier_id` may name no row.
    if (team.soldier_num == 0) return;
    const CombatStats stats{team.soldier_hp, team.soldier_attack, double(team.soldier_attack_speed), team.skill_def,
                            team.reduce_type_dr};
    for (const Tile place : ZHEN_XING_PEO(army.at(team.soldier_id).people).first(team.soldier_num))
        _battle.createUnit({side, team.soldier_id, tileOf(side, team, place), stats, 0, teamIndex});
}

void RecordFight::fastForward() {
    if (_record.time <= 0) return;
    for (int done = 0; done < _record.timeInSteps(); ++done)
        step(false);
    // The observer hears nothing of the skipped steps themselves, only where each unit has ended
    // up.
    if (!_observer) return;
    for (Unit& unit : _battle.stage().units())
        _observer->unitFastForwarded(unit);
}

StageResult RecordFight::step(bool drawn) {
    _result = _battle.step(drawn);
    // In a scripted record drawn steps cast no hero skills here, but the undrawn ones of
    // `fastForward` still do.
    if (!drawn || _record.frames != FightInfo::Scripted) checkPvpSkill(drawn);
    ++_tick;
    return _result;
}

void RecordFight::checkPvpSkill(bool drawn) {
    // Stands before the cut-off, so that buffs go on running out after the last skill.
    _battle.buffs().countDown();
    // With 370 frames, a skill queued in step 360 would be due in step 390 and never lands. Zero
    // or less sets no cut-off.
    if (_record.frames > 0 && _tick > _record.frames) return;
    // Step 30 matches as well, with `_queuedAt` still 0; the queue is empty then and nothing
    // happens.
    if (_tick - _queuedAt == SkillDelay) fireQueuedSkills(drawn);
    if (_tick % SkillCadence == 0)
        queueSkill(drawn, _heroes.attacker.isRandomPushSkill(_draw, _record.defender.vip == -ShowcaseStage));
    queueSkill(drawn, defendingCaster());
}

/// The world boss casts by the clock, and his side does not roll until he has.
Unit* RecordFight::defendingCaster() {
    if (_tick % SkillCadence == 0)
        return _heroes.defender.findUnspent(WorldBossId) ? nullptr : _heroes.defender.isRandomPushSkill(_draw);
    return isWorldBossMoment(_tick) ? _heroes.defender.findUnspent(WorldBossId) : nullptr;
}

void RecordFight::queueSkill(bool drawn, Unit* caster) {
    if (!caster || !caster->alive()) return;
    const int skillId = _battle.tables()._CharacterDataManager.at(caster->values.tableId).skill2;
    if (!_battle.tables()._SkillDataManager.contains(skillId)) return;
    // The returns above come before this roll, so a caster who is dead or has no skill uses up no
    // random number for a target.
    const Unit* target = _heroes[opposite(caster->side)].randWarriorTarget(_draw);
    if (!target) return;

    _queued.push_back({caster, target, skillId});
    _queuedAt = _tick;
    // Undone by `restoreSpeed` when the skill fires.
    _battle.setSpeed(*caster, CastingSpeed);
    _heroes[caster->side].markSpent(*caster);
    // `drawn` is true only when there is an observer, so the pointer needs no test.
    if (drawn) _observer->skillBegun(*caster);
}

/// A skill that is under way lands even when its caster or its target has died meanwhile.
void RecordFight::fireQueuedSkills(bool drawn) {
    for (const auto [caster, target, skillId] : _queued) {
        _battle.restoreSpeed(*caster);
        // Aims at where the target is now, not where it was when it was chosen.
        const int64_t damage = _battle.calc_skill2_damage(drawn, *caster, caster->values.attack, unit_cpos(*target),
                                                          _battle.skillArea(skillId), skillId);
        if (drawn) _observer->skillFired(skillId, *caster, unit_pos(*target), damage);
    }
    _queued.clear();
}

FightInfo RecordFight::calc_result() const {
    FightInfo outcome = _record;
    outcome.result = int(_result);
    outcome.frames = _battle.stage().stage_frames();
    outcome.time = int32_t(int64_t{outcome.frames} * gNextTime / FTPS);
    if (_result != StageResult::AttackerWon && _result != StageResult::DefenderWon) return outcome;

    const Side winner = _result == StageResult::AttackerWon ? Side::Attacker : Side::Defender;
    const BySide<std::vector<FightTeam>*> teams{&outcome.attacker.teams, &outcome.defender.teams};
    // The loser's teams go, and the winner's are zeroed and counted anew from the living units, so
    // a team that was wiped out stays in the list with zeros.
    teams[opposite(winner)]->clear();
    for (FightTeam& team : *teams[winner])
        team.hero_hp = team.soldier_num = 0;
    for (const Unit& unit : _battle.stage().units()) {
        if (unit.side != winner || !unit.alive()) continue;
        // `teamIndex` counts from 1, in the order of the record's teams.
        FightTeam& team = (*teams[winner])[unit.values.teamIndex - 1];
        if (unit.values.isHero)
            team.hero_hp = int32_t(unit.values.hp);
        else
            ++team.soldier_num;
    }
    return outcome;
}

FightInfo CalculateFightInfo(const TableDataManager& tables, const FightInfo& record) {
    RecordFight fight(tables, record);
    while (fight.step() == StageResult::Running) {
    }
    return fight.calc_result();
}

FightInfo replayOf(FightInfo record, const FightInfo& outcome) {
    record.result = outcome.result;
    // A record already cut at 900 frames with an outcome of 700 gives 700; an earlier cut is never
    // extended.
    record.frames = record.frames > 0 ? std::min(record.frames, outcome.frames) : outcome.frames;
    record.time = 0;
    return record;
}

} // namespace velmora::fight
