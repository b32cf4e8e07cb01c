#pragma once

#include "engine/base/Random.h"
#include "libfight/FlowField.h"

namespace velmora::fight {

/// The living units of each side, in ascending id.
using Armies = BySide<std::vector<Unit*>>;

/// Decides what each unit does: it marches in rank until the enemy is near, then follows its side's flow field to an
/// open place on the front, and stands to strike as soon as anyone is in reach. A unit decides only on reaching a
/// tile and is never pushed, which is why nothing trembles.
class Tactics {
public:
    Tactics(Ground& ground, uint64_t seed);

    /// Gives a new unit its habits. They come from the seed, not from its id, or one side would get the better ones.
    void enlist(Unit& unit);

    /// Takes a new look at where everyone stands.
    void survey(const Armies& armies);

    /// One step of a living unit.
    void act(Unit& unit);

    static void setTarget(Unit& unit, Unit* target);

private:
    bool fight(Unit& unit);
    Unit* pickTarget(const Unit& unit) const;

    void advance(Unit& unit);
    bool march(Unit& unit);
    bool closeIn(Unit& unit);
    std::optional<Tile> bestStep(const Unit& unit, Tile from, bool freeOnly) const;
    std::optional<Tile> wayThroughShooters(const Unit& unit, Tile first) const;

    void setOut(Unit& unit, Tile tile, FightState state);
    /// Returns the pixels that were not needed to finish the leg.
    double walk(Unit& unit, double pixels) const;

    Ground& _ground;
    BySide<FlowField> _flow;
    BySide<std::vector<Unit*>> _walls;
    engine::Random _random;
};

} // namespace velmora::fight
