#include "libfight/Tactics.h"

#include <climits>
#include <cmath>

namespace velmora::fight {
namespace {

/// Steps for which a unit waits for a walking comrade to clear its way, before it looks for another.
constexpr int Patience = 1;
/// Steps of waiting after which a unit is shown standing and may turn back.
constexpr int LongWait = 10;
/// A unit that waits looks again only this often.
constexpr int RetryPeriod = 4;
/// The most ranks of shooters that a unit files through in one go.
constexpr int DeepestPassage = 6;
/// The longest pause, in steps, between arriving and the first blow. It keeps ranks from striking as one.
constexpr double LongestWindUp = 12;
/// How far from a tile's centre a unit out of rank may stand, in tiles. It hides the grid.
constexpr double Scatter = 0.2;

/// Penalties when picking a target, in half tiles.
constexpr int PerAssailant = 1;
constexpr int TooClose = 1'000;
constexpr int OnlyAWall = 2'000;

/// Forwards first, backwards last, as seen by an attacker.
constexpr Tile Directions[] = {{1, 0}, {1, 1}, {1, -1}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {-1, 0}};

int sign(int value) {
    return (value > 0) - (value < 0);
}

/// Turns a direction to the unit's side. Half of the units try up before down, so a crowd parts evenly.
Tile oriented(Tile direction, const Unit& unit) {
    return {direction.col * forwardOf(unit.side), unit.stance.y > 0 ? direction.row : -direction.row};
}

/// Columns and rows from a unit to the nearest part of its enemy.
Tile gapBetween(const Unit& unit, const Unit& enemy) {
    const Tile offset = enemy.held - unit.held;
    if (enemy.wall) return {std::max(std::abs(offset.col) - WallDepth, 0), 0};
    return {std::abs(offset.col), std::abs(offset.row)};
}

bool inReach(const Unit& unit, const Unit& enemy) {
    const Tile gap = gapBetween(unit, enemy);
    return enemy.alive() && gap.col <= unit.maxReach.col && gap.row <= unit.maxReach.row;
}

/// Whether the time has come to leave the line of march for an enemy at `goal`.
bool breaksRank(const Unit& unit, Tile goal) {
    const int ahead = (goal.col - unit.held.col) * forwardOf(unit.side);
    const int aside = std::abs(goal.row - unit.held.row);
    // An enemy who is as far aside as ahead would be marched past, seen or not.
    if (ahead <= aside) return true;
    return ahead <= std::min(unit.sight.col, unit.maxReach.col + unit.chargeLength) && aside <= unit.sight.row;
}

double paceOf(const Unit& unit) {
    return unit.leg.paceLimit > 0 ? std::min(unit.speed, unit.leg.paceLimit) : unit.speed;
}

/// A comrade who walks the same way, and not so slowly that he had better be overtaken.
bool worthFollowing(const Unit& unit, const Unit* other) {
    return other && other->side == unit.side && other->state == FIGHT_STATE_MOVE && paceOf(*other) > 0.7 * unit.speed;
}

} // namespace

Tactics::Tactics(Ground& ground, uint64_t seed)
    : _ground(ground), _flow{{ground, Side::Attacker}, {ground, Side::Defender}}, _random(seed) {}

void Tactics::enlist(Unit& unit) {
    unit.stance.x = (2 * _random.unit() - 1) * Scatter * _ground.tilePixels();
    unit.stance.y = (2 * _random.unit() - 1) * Scatter * _ground.tilePixels();
}

void Tactics::survey(const Armies& armies) {
    for (const Side side : {Side::Attacker, Side::Defender}) {
        _flow[side].refresh(armies[side], armies[opposite(side)]);
        _walls[side].clear();
        for (Unit* unit : armies[side]) {
            if (unit->wall) _walls[side].push_back(unit);
        }
    }
}

void Tactics::act(Unit& unit) {
    if (unit.halted) return;
    if (unit.cooldown > 0) unit.cooldown -= 1;

    double stride = paceOf(unit) * _ground.tilePixels();
    if (unit.leg.pixelsLeft > 0) {
        stride = walk(unit, stride);
        if (unit.leg.pixelsLeft > 0) return;
    }
    if (fight(unit)) return;
    advance(unit);
    // What is left of the stride carries into the next leg, or the pace would hitch at every tile.
    if (unit.leg.pixelsLeft > 0) walk(unit, stride);
}

void Tactics::setTarget(Unit& unit, Unit* target) {
    if (unit.target) --unit.target->assailants;
    unit.target = target;
    if (target) ++target->assailants;
}

bool Tactics::fight(Unit& unit) {
    const bool wasFighting = unit.target != nullptr;
    const bool justStruckWall = wasFighting && unit.target->wall && unit.state == FIGHT_STATE_ATTACK;
    if (!wasFighting || justStruckWall || !inReach(unit, *unit.target)) {
        setTarget(unit, nullptr);
        setTarget(unit, pickTarget(unit));
    }
    if (!unit.target) return false;

    unit.waited = 0;
    unit.heading = {};
    if (const int way = sign(unit.target->held.col - unit.held.col)) unit.facing = way;
    if (!wasFighting)
        unit.cooldown = std::max(unit.cooldown, _random.unit() * std::min(unit.interval / 2, LongestWindUp));
    if (unit.cooldown > 0) {
        unit.state = FIGHT_STATE_ATTACK_INTERVAL;
    } else {
        unit.state = FIGHT_STATE_ATTACK;
        unit.cooldown += unit.interval;
    }
    return true;
}

Unit* Tactics::pickTarget(const Unit& unit) const {
    if (unit.interval == 0) return nullptr;
    Unit* best = nullptr;
    int bestScore = INT_MAX;
    const auto consider = [&](Unit& enemy) {
        const Tile gap = gapBetween(unit, enemy);
        int score = walkLength(enemy.held - unit.held) + enemy.assailants * PerAssailant;
        if (gap.col < unit.minReach.col && gap.row < unit.minReach.row) score += TooClose;
        if (enemy.wall) score += OnlyAWall;
        if (score >= bestScore) return;
        best = &enemy;
        bestScore = score;
    };
    _ground.forEachNear(opposite(unit.side), unit.held, unit.maxReach, consider);
    for (Unit* wall : _walls[opposite(unit.side)]) {
        if (inReach(unit, *wall)) consider(*wall);
    }
    return best;
}

void Tactics::advance(Unit& unit) {
    if (unit.speed > 0 && (unit.waited <= LongWait || unit.waited % RetryPeriod == 0)) {
        if (const auto goal = _flow[unit.side].goalFrom(unit.held)) {
            if (breaksRank(unit, *goal) ? closeIn(unit) : march(unit)) return;
        }
    }
    ++unit.waited;
    if (unit.state == FIGHT_STATE_ATTACK) unit.state = FIGHT_STATE_ATTACK_INTERVAL;
    if (unit.waited > LongWait) unit.state = FIGHT_STATE_STAY;
}

bool Tactics::march(Unit& unit) {
    const Tile forward{forwardOf(unit.side), 0};
    const Tile next = unit.held + forward;
    if (_ground.holder(next)) {
        if (worthFollowing(unit, _ground.holder(next)) && unit.waited < LongWait) return false;
        return closeIn(unit);
    }
    setOut(unit, next, FIGHT_STATE_MOVE);
    if (const Tile beyond = next + forward; _ground.walkable(beyond) && worthFollowing(unit, _ground.holder(beyond)))
        unit.leg.paceLimit = paceOf(*_ground.holder(beyond));
    return true;
}

bool Tactics::closeIn(Unit& unit) {
    std::optional<Tile> next = bestStep(unit, unit.held, false);
    if (!next) return false;
    if (const Unit* inTheWay = _ground.holder(*next)) {
        if (inTheWay->walking() && unit.waited < Patience) return false;
        next = wayThroughShooters(unit, *next);
        if (!next) next = bestStep(unit, unit.held, true);
        if (!next) return false;
    }
    setOut(unit, *next, FIGHT_STATE_ATTACK_WALK);
    return true;
}

/// The neighbour of `from` on the cheapest way to the enemy. Only steps that gain ground count.
std::optional<Tile> Tactics::bestStep(const Unit& unit, Tile from, bool freeOnly) const {
    const FlowField& flow = _flow[unit.side];
    const int costHere = flow.costFrom(from);
    std::optional<Tile> best;
    int bestScore = INT_MAX;
    for (const Tile direction : Directions) {
        const Tile step = oriented(direction, unit);
        const Tile tile = from + step;
        if (flow.costFrom(tile) >= costHere) continue;
        const bool taken = _ground.holder(tile) != nullptr;
        if (taken && freeOnly) continue;
        const bool turnsBack = step.col * unit.heading.col + step.row * unit.heading.row < 0;
        if (turnsBack && unit.waited < LongWait) continue;
        // Among equally cheap steps a free one wins, and then the one straight on.
        const int cost = flow.costFrom(tile) + flow.tollAt(tile) + walkLength(step);
        const int score = 4 * cost + (taken ? 2 : 0) + (step == unit.heading ? 0 : 1);
        if (score >= bestScore) continue;
        best = tile;
        bestScore = score;
    }
    return best;
}

/// The first free tile on the way that begins at `first`, if only the unit's own standing shooters are before it.
std::optional<Tile> Tactics::wayThroughShooters(const Unit& unit, Tile first) const {
    std::optional<Tile> tile = first;
    for (int depth = 0; tile && depth <= DeepestPassage; ++depth) {
        const Unit* holder = _ground.holder(*tile);
        if (!holder) return tile;
        if (holder->side != unit.side || !holder->shooter() || holder->walking()) break;
        tile = bestStep(unit, *tile, false);
    }
    return std::nullopt;
}

void Tactics::setOut(Unit& unit, Tile tile, FightState state) {
    Point end = _ground.centerOf(tile);
    if (state == FIGHT_STATE_ATTACK_WALK) end = {end.x + unit.stance.x, end.y + unit.stance.y};
    const Point way{end.x - unit.position.x, end.y - unit.position.y};
    const double length = std::sqrt(way.x * way.x + way.y * way.y);
    unit.leg = {.direction = {way.x / length, way.y / length}, .pixelsLeft = length};
    unit.heading = {sign(tile.col - unit.held.col), sign(tile.row - unit.held.row)};
    if (unit.heading.col != 0) unit.facing = unit.heading.col;
    unit.state = state;
    unit.waited = 0;
    _ground.move(unit, tile);
}

double Tactics::walk(Unit& unit, double pixels) const {
    const double covered = std::min(pixels, unit.leg.pixelsLeft);
    unit.leg.pixelsLeft -= covered;
    unit.position.x += unit.leg.direction.x * covered;
    unit.position.y += unit.leg.direction.y * covered;
    unit.underfoot = _ground.tileAt(unit.position);
    return pixels - covered;
}

} // namespace velmora::fight
