/*
 * Runs a campaign stage frame by frame. `UpdatePVE` moves the stage's clocks, which charge skills,
 * let marked units and enemy waves enter, and grant population; `UpdateFight` then steps the
 * battle and ends casting poses. Both sides' units enter through `addPveUnit`. A hero skill is
 * cast in two parts: `castLeaderSkill` spends the charge and fixes the damage, and
 * `landLeaderSkill` deals it later.
 */
#include "main/fight/LiveStage.h"

#include "main/Config/TableDataManager.h"
#include "main/fight/FormationRecord.h"

#include <cmath>

namespace velmora::fight {
namespace {

constexpr BySide<int> BaseColumn{5, 100};
constexpr int BaseRows[] = {15, 5};

constexpr int FirstEntryRow = 3;
constexpr int LastEntryRow = 21;
/// In pixels: where the player's units enter at the furthest left, and the leeway around a base's gate.
constexpr int LeftmostEntryX = 170;
constexpr int EntrySpread = 10;

/// Seconds between two deployments.
constexpr double DeployInterval = 0.3;

constexpr int MaxPeople = 100;
/// Frames between two grants of population at normal speed, up to `LastSlowRound` and after it.
constexpr int SlowGrantPeriod = 150;
constexpr int QuickGrantPeriod = 78;
constexpr int LastSlowRound = 5;
constexpr int LastGrantRound = 9;
constexpr int LastGrantRow = 20;

int tileOfPixel(double pixel) {
    return int(std::floor(pixel / TILE_WIDTH_HEIGHT));
}

} // namespace

// Members are built in the order of their declaration, so `_setup` is filled before `_battle`,
// `_waves` and `_random` read it. The parameter `setup` has been moved from by then.
LiveStage::LiveStage(const TableDataManager& tables, LiveStageSetup setup, LiveStageObserver* observer)
    : _tables(tables), _setup(std::move(setup)), _observer(observer),
      _battle(tables, LiveField, _setup.seed, _setup.stepBound, observer),
      _waves(tables, tables._LevelDataManager.at(_setup.stageIndex).waves()), _random(uint32_t(_setup.seed)) {
    // The stage's hit points are split evenly between the two bases of each side.
    const double baseHp = tables._LevelDataManager.at(_setup.stageIndex).hp / 2.0;
    for (const Side side : {Side::Attacker, Side::Defender}) {
        for (const int row : BaseRows)
            _battle.createBase(side, baseHp, {BaseColumn[side], row});
    }
}

void LiveStage::UpdatePVE() {
    // Stage time per frame grows with the battle speed: at speed 3 a frame counts for 0.1 seconds.
    const double seconds = 1.0 / FTPS * _battle.speedFactor();
    // Charging comes before deployment, so a hero who enters in this frame starts to charge in the
    // next.
    chargeSkills(seconds);
    deploySelected(seconds);
    if (const WaveEntry* group = _waves.update(seconds)) spawn(*group);

    // Reports the timer only when its whole second changes, rounded up for display: going from 10
    // to 9.97 reports 10, and from 9.01 to 8.98 reports 9.
    const double wholeSecondsBefore = std::floor(_roundTimeLeft);
    _roundTimeLeft -= seconds;
    if (const double wholeSeconds = std::floor(_roundTimeLeft); wholeSeconds != wholeSecondsBefore)
        observer().roundTimerChanged(int(wholeSeconds) + 1);
    // Runs before the round advances, so a grant in a round's last frame still goes by the old
    // round.
    grantPeople();
    if (_roundTimeLeft <= 0) {
        _roundTimeLeft = ROUNDTIME;
        observer().roundBegan(++_round);
    }
}

void LiveStage::UpdateFight() {
    _battle.step(true);
    _battle.buffs().countDown();
    for (auto& [id, leader] : _leaders) {
        // Counted after the battle's step, so a hero keeps his casting speed for the full number
        // of steps.
        if (leader.castingSteps > 0 && --leader.castingSteps == 0) _battle.restoreSpeed(*leader.unit);
    }
}

StageResult LiveStage::result() const {
    // Tested first, so the defender wins if both sides lose their last base in the same step.
    if (_battle.baseHp(Side::Attacker) <= 0) return StageResult::DefenderWon;
    if (_battle.baseHp(Side::Defender) <= 0) return StageResult::AttackerWon;
    return _battle.stage().stage_frames() >= _setup.stepBound ? StageResult::OutOfSteps : StageResult::Running;
}

// Deployment

void LiveStage::SetSelected(int tableId, bool selected) {
    if (selected)
        _selected.insert(tableId);
    else
        _selected.erase(tableId);
}

bool LiveStage::IsCanOutCharacter(int tableId) const {
    const CharacterRow* row = _tables._CharacterDataManager.find(tableId);
    return row && row->people <= _people;
}

bool LiveStage::canDeploy(int tableId) const {
    // A hero stays in `_leaders` after his death, so he can be deployed once in a stage. Soldier
    // lines are not entered there and can come again.
    return _setup.army.contains(tableId) && !_leaders.contains(tableId) && IsCanOutCharacter(tableId);
}

void LiveStage::deploySelected(double seconds) {
    _deployTimer += seconds;
    // The timer keeps running while there is no population, so units can enter in the first frame
    // after a grant.
    if (_people <= 0 || _deployTimer < DeployInterval) return;
    _deployTimer = 0;

    const auto& army = _tables._CharacterDataManager;
    // A copy, because the observer may change the selection as units enter.
    const std::set<int> selected = _selected;
    // Soldiers wait as long as a marked hero can be afforded, so that they do not use up his
    // population. This is settled before the loop, so they also sit out the turn in which he
    // enters.
    const bool heroWaits = std::ranges::any_of(selected, [&](int id) { return canDeploy(id) && army.at(id).isHero(); });
    for (const int id : selected) {
        // Asked again for each unit, because every deployment lowers the population: with 15
        // people and two lines at 10, the second has to wait.
        if (canDeploy(id) && (army.at(id).isHero() || !heroWaits)) deploy(army.at(id));
    }
}

void LiveStage::deploy(const CharacterRow& row) {
    Unit* unit = addPveUnit(Side::Attacker, row.id, 0, entryTile(LeftmostEntryX, _setup.selfStartX + EntrySpread));
    // Takes the mark off a unit that could not be made, so it is not tried again at each turn. No
    // population is spent.
    if (!unit) return SetSelected(row.id, false);
    SetCurrentRoundPeople(_people - row.people);
    if (!row.isHero()) return;
    _leaders.emplace(row.id, Leader{unit, LeaderSkillInfo(_tables, row)});
    // Reported after the hero is in `_leaders`, so the observer can look him up. During the
    // earlier `unitDeployed` he is not there yet.
    observer().leaderDeployed(row.id);
}

void LiveStage::spawn(const WaveEntry& group) {
    const bool isHero = _tables._CharacterDataManager.at(group.armyId).isHero();
    // Heroes enter at 1568 to 1578 pixels, which is column 98; soldiers may start 10 pixels
    // further left, in column 97.
    const Tile tile = entryTile(isHero ? EnemyStartX : EnemyStartX - EntrySpread, EnemyStartX + EntrySpread);
    addPveUnit(Side::Defender, group.armyId, group.level, tile);
}

Tile LiveStage::entryTile(int leftmostX, int rightmostX) {
    // The bounds are put in order because `selfStartX` may lie left of the limit: 150 gives 160 to
    // 170. The default of 200 gives 170 to 210, columns 10 to 13.
    const int col = tileOfPixel(_random.between(std::min(leftmostX, rightmostX), std::max(leftmostX, rightmostX)));
    return {col, _random.between(FirstEntryRow, LastEntryRow)};
}

Unit* LiveStage::addPveUnit(Side side, int tableId, int level, Tile tile) {
    if (side == Side::Attacker && !_setup.army.contains(tableId)) return nullptr;
    // The player's units bring their own stats, so `level` is read for enemies alone.
    const CombatStats stats = side == Side::Attacker ? _setup.army.at(tableId).stats
                                                     : enemyStats(_tables._CharacterDataManager.at(tableId), level);
    Unit* unit = _battle.createUnit({side, tableId, tile, stats});
    if (!unit) return nullptr;
    // Set moving before the observer hears of the unit, so it sees the state in which the unit
    // starts.
    _battle.stage().unit_state(*unit, FIGHT_STATE_MOVE);
    observer().unitDeployed(*unit);
    return unit;
}

// Population

void LiveStage::SetCurrentRoundPeople(int people) {
    if (people == _people) return;
    _people = std::min(people, MaxPeople);
    observer().peopleChanged(_people);
}

void LiveStage::grantPeople() {
    // Counted in frames, so the period shrinks as the speed grows: 150 becomes 50 at speed 3, and
    // 78 becomes 26.
    const int period = (_round > LastSlowRound ? QuickGrantPeriod : SlowGrantPeriod) / _battle.speedFactor();
    if (++_tick % period != 0 || _round > LastGrantRound) return;
    // Each grant reads the next row of the table, and from the twentieth on the same row again. A
    // missing row gives nothing but still counts.
    _grants = std::min(_grants + 1, LastGrantRow);
    if (const PVERoundRow* grant = _tables._PVERoundDataManager.find(_grants))
        SetCurrentRoundPeople(_people + grant->peo);
}

// The player's heroes

Unit* LiveStage::leader(int heroId) const {
    const auto found = _leaders.find(heroId);
    return found == _leaders.end() ? nullptr : found->second.unit;
}

const LeaderSkillInfo* LiveStage::GetLeaderSkillInfo(int heroId) const {
    const auto found = _leaders.find(heroId);
    return found == _leaders.end() ? nullptr : &found->second.skills;
}

bool LiveStage::setWarriorDead(const Unit& unit) {
    // Compared by address, because an enemy may have the same table id as one of the player's
    // heroes.
    if (leader(unit.values.tableId) != &unit) return false;
    observer().leaderDied(unit.values.tableId);
    return true;
}

void LiveStage::chargeSkills(double seconds) {
    for (auto& [id, leader] : _leaders) {
        if (const auto percentLeft = leader.skills.charge(seconds))
            observer().leaderCharging(id, *percentLeft, leader.skills);
    }
}

std::optional<SkillCast> LiveStage::castLeaderSkill(int heroId) {
    const auto found = _leaders.find(heroId);
    if (found == _leaders.end()) return std::nullopt;
    Leader& leader = found->second;
    const int skillId = leader.skills.GetCanUseSkillTableID();
    // Refused before anything is spent, so the charged stages are kept.
    if (!leader.unit->alive() || !_tables._SkillDataManager.contains(skillId)) return std::nullopt;

    // Read before `reset`, which drops to stage 0 and leaves no factor. An attack of 200 at 150
    // percent gives a hurt of 300.
    const double factor = leader.skills.hurtFactor().value_or(100) / 100.0;
    leader.skills.reset();
    leader.castingSteps = FTPS;
    _battle.setSpeed(*leader.unit, CastingSpeed);
    observer().skillBegun(*leader.unit);
    return SkillCast{skillId, leader.unit, std::ceil(_setup.army.at(heroId).skillAttack * factor)};
}

int64_t LiveStage::landLeaderSkill(const SkillCast& cast, Point point) {
    // The point is turned from pixels into a tile, rounding down: x = 1000 is column 62.
    return _battle.calc_skill2_damage(true, *cast.caster, cast.hurt, {tileOfPixel(point.x), tileOfPixel(point.y)},
                                      _battle.skillArea(cast.skillId), cast.skillId);
}

const Unit* LiveStage::oldestEnemy() const {
    // Relies on `units()` listing units in the order in which they entered.
    for (const Unit& unit : _battle.stage().units()) {
        if (unit.side == Side::Defender && unit.alive() && !isBase(unit)) return &unit;
    }
    return nullptr;
}

} // namespace velmora::fight
