/*
 * Runs a level's fight and translates its reports into figures, effects, sounds and events.
 * UpdateFight is called each frame and advances either the live stage or the replay; while it does
 * so, the rules call the observer methods below, which look up the unit's figure by id or dispatch
 * an event. A replay's result goes to conclude, which picks the one message that fits the kind of
 * battle. Since listeners may start another fight from inside a step, the order of calls matters
 * throughout.
 */
#include "main/Logic/FightDriver.h"

#include "engine/base/Random.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/Logic/ActorEntity.h"
#include "main/Logic/GameLevel.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Framework/Sound.h"
#include "main/fight/RecordCheck.h"
#include "protocol/messages/Stages.h"

namespace velmora {
namespace {

using fight::Side;
using fight::Unit;

} // namespace

bool FightDriver::startReplay(const FightInfo& record) {
    // Checked before anything changes, so a rejected record leaves the current fight running.
    if (!engine::guarded([&] { fight::checkRecord(tables(), record); })) return false;
    EndFight();

    DrawnFightState& state = fightState();
    // Screens set these after the start, so what an earlier fight left is dropped here, its
    // callback uncalled.
    state.gEnterPveBoss = false;
    state.g_CallBack = nullptr;
    state.gFightAttackHp = record.attacker.totalHp();
    state.gFightDefenderHp = record.defender.totalHp();
    engine::rng().seed(uint32_t(record.seed));
    DispatchEvent(UIBattle_FightStart);

    // Has to precede the new fight, whose reports put figures into the same list; later it would
    // remove those as well.
    _level.actors().initAllEntity();
    _level.skills().DestroyAllSkill();
    _liveStage.reset();
    // Handed over as a plain FightObserver, so the replay sees none of the reports that only a
    // live stage makes.
    _replay = std::make_shared<fight::RecordFight>(tables(), record, static_cast<FightObserver*>(this));
    _replay->fastForward();
    // Set last: if building or forwarding the replay throws, the driver stays stopped.
    _stepping = true;
    return true;
}

void FightDriver::startLiveStage(fight::LiveStageSetup setup) {
    fightState().gEnterPveBoss = false;
    _liveStage = std::make_unique<fight::LiveStage>(tables(), std::move(setup), static_cast<LiveStageObserver*>(this));
    _stepping = true;
}

fight::Battle& FightDriver::battle() const {
    if (_liveStage) return _liveStage->battle();
    if (_replay) return _replay->battle();
    throw engine::Error("no fight has started");
}

void FightDriver::UpdateFight() {
    // One holder is enough to stop both kinds of fight.
    if (!_stepping || !fightState().g_pause.empty()) return;
    // Returns here, so conclude is reached by replays alone.
    if (_liveStage) return _liveStage->UpdateFight();

    // This copy keeps the replay alive when a listener replaces _replay during the step.
    const auto replay = _replay;
    const fight::StageResult result = replay->step();
    // If a listener started replay B during a step of A, _stepping is true again but the pointers
    // differ, and A's result is ignored. The same holds after a listener's EndFight.
    if (result != fight::StageResult::Running && _stepping && replay == _replay)
        conclude(result == fight::StageResult::AttackerWon);
}

void FightDriver::EndFight() {
    // The exchange lets the survivors rest once per fight, however often this is called.
    if (std::exchange(_stepping, false)) _level.actors().rest();
}

void FightDriver::conclude(bool attackerWon) {
    DrawnFightState& state = fightState();
    // The first match wins, so a fight marked by the screens never reaches the fog, PvP or map war
    // messages.
    if (state.gEnterPveBoss) {
        EndFight();
        // Makes the level's Update return early, while its frame callback still calls UpdateFight,
        // so a fight that the callback starts is stepped.
        _level._Finished = true;
        // Taken before it runs: it may start the next fight, which brings its own.
        if (const engine::Callback callback = std::exchange(state.g_CallBack, nullptr))
            callback();
        else
            SendMsg<msg::StageEnd>({.won = attackerWon});
    } else if (GetMapData()._fogEncounter.running) {
        // Stops before the event goes out, here and in the branches below: a listener may start
        // the next fight, which a later stop would halt.
        EndFight();
        DispatchEvent(GameEvent_FogFightEnded);
    } else if (GlobalLevelState() == fight::GlobalLevelState_Pvp) {
        EndFight();
        DispatchEvent(GameEvent_UIBattle_BattleResult, {.battleResult = attackerWon ? 1 : 0});
    } else if (GlobalLevelState() == fight::GlobalLevelState_MapWar) {
        EndFight();
        DispatchEvent(GameEvent_GuoZhan_NextBattle);
    }
}

// What every fight reports

void FightDriver::unitCreated(Unit& unit) {
    _level.actors().CreateEntity(unit);
    // Sent after the figure is made, so that a listener can already find it by this id.
    if (unit.values.attack == 0 && (unit.values.tableId == DuelHero || unit.values.tableId == DuelEnemyHero))
        DispatchEvent(GameEvent_GuidUnit, unit.id);
}

void FightDriver::unitUpdated(Unit& unit) {
    // No figure is a normal case: bases have none, and a dead unit's may have faded.
    if (ActorEntity* actor = _level.actors().find(unit.id)) actor->UpdateEntity();
}

void FightDriver::unitFastForwarded(Unit& unit) {
    if (ActorEntity* actor = _level.actors().find(unit.id)) actor->UpdateEntityState();
}

void FightDriver::sideHurt(Side side, double hpChange) {
    DispatchEvent(GameEvent_UIBattle_HpChange, {side == Side::Defender, hpChange});
}

void FightDriver::buffsLanded(const Unit& unit, std::span<const int> buffIds) {
    if (ActorEntity* actor = _level.actors().find(unit.id)) actor->setBuff(buffIds);
}

void FightDriver::sideWideBuffLanded(const Unit& unit, int buffId) {
    if (ActorEntity* actor = _level.actors().find(unit.id)) actor->setAllBuff(buffId);
}

void FightDriver::skillBegun(const Unit& caster) {
    if (ActorEntity* actor = _level.actors().find(caster.id)) actor->strikeSkillPose();
}

void FightDriver::skillFired(int skillId, Unit& caster, fight::Point target, int64_t damage) {
    _level.AddLeaderPvpSkill(skillId, {float(target.x), float(target.y)}, caster.side, damage);
}

// What a live stage reports

void FightDriver::baseHurt(int guid, double hp, double maxHp) {
    // The base must still be among the stage's units, because its side is read from there.
    const auto base = std::ranges::find(battle().stage().units(), guid, &Unit::id);
    DispatchEvent(GameEvent_BuildHPChange, {guid, base->side == Side::Defender, hp, maxHp});
}

void FightDriver::peopleChanged(int roundPeople) {
    DispatchEvent(GameEvent_UIBattle_PeopleChange, roundPeople);
}

void FightDriver::roundTimerChanged(int roundTime) {
    DispatchEvent(GameEvent_UIBattle_RefreshRoundTimer, roundTime);
}

void FightDriver::roundBegan(int round) {
    // One round number serves both displays.
    DispatchEvent(GameEvent_UIBattle_RefreshWave, round);
    DispatchEvent(GameEvent_UIBattle_RefreshRound, round);
}

void FightDriver::unitDeployed(Unit&) {
    PlaySound1("pve_03");
}

void FightDriver::leaderDeployed(int heroId) {
    DispatchEvent(GameEvent_OutLeader, heroId);
}

void FightDriver::leaderDied(int heroId) {
    DispatchEvent(GameEvent_LeaderDie, heroId);
}

void FightDriver::leaderCharging(int heroId, int percentLeft, const fight::LeaderSkillInfo&) {
    DispatchEvent(GameEvent_UpdateSkillCD, {heroId, percentLeft});
}

} // namespace velmora
