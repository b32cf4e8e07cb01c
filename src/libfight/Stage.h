#pragma once

#include "libfight/Tactics.h"

#include <deque>
#include <functional>

namespace velmora::fight {

/// The values are those of a fight record's `result`.
enum class StageResult : uint8_t { Running = 0, AttackerWon = 1, DefenderWon = 2, OutOfSteps = 3 };

/// Columns and rows with both bounds included. A tile is inside when its whole-number coordinates are.
struct TileRange {
    double minCol = 0;
    double minRow = 0;
    double maxCol = 0;
    double maxRow = 0;

    static constexpr TileRange around(Tile center, double cols, double rows) {
        return {center.col - cols, center.row - rows, center.col + cols, center.row + rows};
    }
    constexpr bool contains(Tile tile) const {
        return tile.col >= minCol && tile.col <= maxCol && tile.row >= minRow && tile.row <= maxRow;
    }
};

/// A battlefield whose units move, pick targets and time their blows. What a blow does is the caller's business.
///
/// The same seed and calls give the same steps everywhere: the stage owns its generators, walks only ordered lists
/// and uses only arithmetic that IEEE 754 defines exactly. Every callback may call every operation but `stage_loop`.
class Stage {
public:
    using UnitCallback = std::function<void(Unit&)>;

    Stage(const FieldShape& shape, int32_t seed, int stepBound);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// Runs one step, unless the bound is reached. The first side without a living unit loses, the attacker in a tie.
    /// The result stands from then on, though the stage can be stepped further.
    StageResult stage_loop();
    int stage_frames() const { return _frames; }

    /// Called in every step for every unit that is not destroyed, right after it has acted. In the state
    /// `FIGHT_STATE_ATTACK` the unit has just landed a blow on its `target`.
    void unit_update_callback(UnitCallback callback) { _onUpdate = std::move(callback); }

    /// The new unit stays where it is until it is told to move. When `tile` is taken it gets the nearest free one.
    Unit& add_unit(Side side, bool isHero, int tableId, Tile tile);
    /// Ranges are in tiles. A unit strikes an enemy inside its least range only when it has no other.
    void unit_attack_info(Unit& unit, double maxX, double maxY, double minX, double minY, double interval);
    /// Every unit holds one tile, save that a rooted body taller than the field makes it a wall for good.
    void unit_body_info(Unit& unit, double width, double height, double tilesPerStep);
    void unit_search_info(Unit& unit, double lookX, double lookY, int chargeLength);
    /// Stay halts the unit, death is final, and any other state sets it going.
    void unit_state(Unit& unit, FightState state);
    /// The unit dies if it has not, and is no longer visited. References to it stay valid.
    void unit_destroy(Unit& unit);

    /// Visits the living units of a side in ascending id.
    void effect_all(Side side, const UnitCallback& visit);
    void effect_range(Side side, const TileRange& range, const UnitCallback& visit);

    /// From 0 to 2^31 - 1. Movement draws elsewhere, so these numbers depend on the seed alone.
    int rand() { return int(_random.next() >> 33); }

    /// Every unit ever added; the one with id n is at n - 1.
    const std::deque<Unit>& units() const { return _units; }
    std::deque<Unit>& units() { return _units; }

private:
    void visitAll(std::vector<Unit*> units, const UnitCallback& visit);
    void judge();

    Ground _ground;
    Tactics _tactics;
    engine::Random _random;
    std::deque<Unit> _units;
    /// The units that are not destroyed.
    std::vector<Unit*> _present;
    Armies _armies;
    UnitCallback _onUpdate;
    StageResult _result = StageResult::Running;
    int _stepBound;
    int _frames = 0;
    int _nextSurvey = 0;
    bool _lastUnitFirst;
};

} // namespace velmora::fight
