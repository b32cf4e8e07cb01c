/*
 * Steps a battle by letting each living unit act on the tactics' latest survey, then handing it to
 * the caller's callback and judging the outcome. Units live in a deque, so the pointers in
 * `_present`, `_armies` and the ground stay valid as more are added. Death takes a unit out of its
 * army and off its tile at once, whereas a destroyed one leaves `_present` at the start of the
 * next step.
 */
#include "libfight/Stage.h"

#include <cfloat>
#include <limits>

namespace velmora::fight {
namespace {

static_assert(std::numeric_limits<double>::is_iec559 && FLT_EVAL_METHOD == 0,
              "peers replay each other's fights, so every operation must round to a plain double");

/// Steps between two surveys of the field. A unit covers about a tile in that time.
constexpr int SurveyPeriod = 8;
/// Figures are about two tiles wide, so ranges along the field count from the edge of the body.
constexpr int BodyClearance = 1;
constexpr double LongestRange = 256;

// Rounds down, so 2.9 gives 2. The cap comes before the cast because converting a double too large
// for an int is undefined; NaN gives 0.
int wholeTiles(double range) {
    return range > 0 ? int(std::min(range, LongestRange)) : 0;
}

} // namespace

// Inverting the widened seed gives the tactics a different seed from `_random`. The remainder is
// compared with 0 because it is -1 for negative odd seeds.
Stage::Stage(const FieldShape& shape, int32_t seed, int stepBound)
    : _ground(shape), _tactics(_ground, ~uint64_t(uint32_t(seed))), _random(uint32_t(seed)), _stepBound(stepBound),
      _lastUnitFirst(seed % 2 != 0) {}

StageResult Stage::stage_loop() {
    if (_frames >= _stepBound) return _result == StageResult::Running ? StageResult::OutOfSteps : _result;
    if (_frames >= _nextSurvey) {
        _tactics.survey(_armies);
        _nextSurvey = _frames + SurveyPeriod;
    }
    ++_frames;
    std::erase_if(_present, [](const Unit* unit) { return unit->destroyed; });

    // Whoever acts first wins a tied exchange, so the order turns round with every step.
    _lastUnitFirst = !_lastUnitFirst;
    // The count is fixed before the loop, so units added by a callback first act in the next step.
    // Indexing also survives the reallocation that adding them may cause.
    const size_t count = _present.size();
    for (size_t turn = 0; turn < count; ++turn) {
        Unit& unit = *_present[_lastUnitFirst ? count - 1 - turn : turn];
        if (unit.alive()) _tactics.act(unit);
        if (_onUpdate && !unit.destroyed) _onUpdate(unit);
    }
    judge();
    return _result;
}

void Stage::judge() {
    if (_result != StageResult::Running) return;
    if (_armies.attacker.empty())
        _result = StageResult::DefenderWon;
    else if (_armies.defender.empty())
        _result = StageResult::AttackerWon;
    else if (_frames >= _stepBound)
        _result = StageResult::OutOfSteps;
}

Unit& Stage::add_unit(Side side, bool isHero, int tableId, Tile tile) {
    // Finding room comes first, so a full field throws before any list has changed.
    const Tile room = _ground.findRoom(tile, side);
    Unit& unit = _units.emplace_back(Unit{.id = int(_units.size()) + 1, .side = side, .facing = forwardOf(side)});
    unit.values = {.tableId = tableId, .isHero = isHero};
    _ground.place(unit, room);
    _tactics.enlist(unit);
    _present.push_back(&unit);
    _armies[side].push_back(&unit);
    return unit;
}

// Going from an interval of 20 to 10 turns a cooldown of 6 into 3.
void Stage::unit_attack_info(Unit& unit, double maxX, double maxY, double minX, double minY, double interval) {
    unit.maxReach = {std::max(wholeTiles(maxX), 1) + BodyClearance, std::max(wholeTiles(maxY), 1)};
    unit.minReach = {wholeTiles(minX), wholeTiles(minY)};
    interval = interval > 0 ? std::max(interval, 1.0) : 0;
    // The blow under way keeps its progress when the battle's speed changes.
    if (unit.interval > 0) unit.cooldown *= interval / unit.interval;
    unit.interval = interval;
    // `Tactics::fight` keeps a target that is still in reach without looking at the interval, so
    // the target has to go here.
    if (interval == 0) Tactics::setTarget(unit, nullptr);
}

void Stage::unit_body_info(Unit& unit, double, double height, double tilesPerStep) {
    if (unit.wall) return;
    unit.speed = tilesPerStep > 0 ? tilesPerStep : 0;
    unit.leg.paceLimit = 0;
    if (unit.speed == 0 && height > 2 * _ground.rows()) {
        // Off the grid, the wall is no longer found by `forEachNear`; enemies pick it from the
        // list that the next survey builds.
        _ground.release(unit);
        unit.wall = true;
    }
}

void Stage::unit_search_info(Unit& unit, double lookX, double lookY, int chargeLength) {
    unit.sight = {wholeTiles(lookX), wholeTiles(lookY)};
    unit.chargeLength = chargeLength;
}

void Stage::unit_state(Unit& unit, FightState state) {
    if (!unit.alive()) return;
    // Goes through `setTarget` so that the old target's count of assailants drops too.
    Tactics::setTarget(unit, nullptr);
    unit.halted = state == FIGHT_STATE_STAY;
    if (state == FIGHT_STATE_DEATH) {
        _ground.release(unit);
        std::erase(_armies[unit.side], &unit);
    }
    unit.state = unit.halted || state == FIGHT_STATE_DEATH ? state : FIGHT_STATE_MOVE;
}

void Stage::unit_destroy(Unit& unit) {
    unit_state(unit, FIGHT_STATE_DEATH);
    // Just a mark, since `stage_loop` may be walking `_present` when a callback calls this.
    unit.destroyed = true;
}

void Stage::effect_all(Side side, const UnitCallback& visit) {
    visitAll(_armies[side], visit);
}

void Stage::effect_range(Side side, const TileRange& range, const UnitCallback& visit) {
    std::vector<Unit*> inside;
    for (Unit* unit : _armies[side]) {
        // Tests the tile under the unit's position, not the one it holds and may still be walking
        // to.
        if (range.contains(unit->underfoot)) inside.push_back(unit);
    }
    visitAll(std::move(inside), visit);
}

/// Takes a list of its own, because a visit may kill or add units.
void Stage::visitAll(std::vector<Unit*> units, const UnitCallback& visit) {
    for (Unit* unit : units) {
        // An earlier visit may have killed this unit.
        if (unit->alive()) visit(*unit);
    }
}

} // namespace velmora::fight
