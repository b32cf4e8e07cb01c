#pragma once

#include <cstdint>
#include <cstdlib>

namespace velmora::fight {

/// Attackers start on the left and advance towards higher columns.
enum class Side : uint8_t { Defender = 0, Attacker = 1 };

constexpr Side opposite(Side side) {
    return side == Side::Attacker ? Side::Defender : Side::Attacker;
}

/// The direction of a side's advance along the columns.
constexpr int forwardOf(Side side) {
    return side == Side::Attacker ? 1 : -1;
}

/// One value for each side.
template <class T>
struct BySide {
    T attacker{};
    T defender{};

    constexpr T& operator[](Side side) { return side == Side::Attacker ? attacker : defender; }
    constexpr const T& operator[](Side side) const { return side == Side::Attacker ? attacker : defender; }
};

enum FightState : uint8_t {
    FIGHT_STATE_STAY = 1,
    /// Marching in the side's direction.
    FIGHT_STATE_MOVE = 2,
    /// Lasts one step for each blow that lands.
    FIGHT_STATE_ATTACK = 3,
    FIGHT_STATE_ATTACK_INTERVAL = 4,
    /// Closing in on the enemy.
    FIGHT_STATE_ATTACK_WALK = 5,
    FIGHT_STATE_DEATH = 6,
};

/// A tile, or the offset between two. Row 0 is at the bottom.
struct Tile {
    int col = 0;
    int row = 0;

    constexpr bool operator==(const Tile&) const = default;
    constexpr Tile operator+(Tile other) const { return {col + other.col, row + other.row}; }
    constexpr Tile operator-(Tile other) const { return {col - other.col, row - other.row}; }
};

/// The length of a walk over free ground in half tiles, which keeps diagonals whole numbers.
inline int walkLength(Tile offset) {
    const int across = std::abs(offset.col);
    const int along = std::abs(offset.row);
    return across + along + (across > along ? across : along);
}

/// A place in stage pixels.
struct Point {
    double x = 0;
    double y = 0;

    constexpr bool operator==(const Point&) const = default;
};

/// What the game's rules keep on a unit. The stage never reads it.
struct UnitValues {
    int tableId = 0;
    double hp = 0;
    double maxHp = 0;
    double attack = 0;
    /// Steps between blows, before any speed factor.
    double attackInterval = 0;
    int attackSkillId = 0;
    int soldierType = 0;
    int zoneType = 0;
    int zoneCols = 0;
    int zoneRows = 0;
    bool isHero = false;
    /// Counted from 1; 0 outside a record.
    int teamIndex = 0;
    /// Seconds for which the drawn figure outlives the blow that killed it.
    double deathDelay = 0;
    int skill_def = 0;
    int reduce_type_dr = 0;
};

/// One figure on a stage, which owns it and keeps its address for as long as the stage lives. The game writes
/// `values`, and changes everything else through the stage.
struct Unit {
    /// A straight walk to the tile that the unit already holds.
    struct Leg {
        Point direction;
        double pixelsLeft = 0;
        /// The speed of a slower comrade whom the unit follows, or 0.
        double paceLimit = 0;
    };

    int id = 0;
    Side side = Side::Attacker;
    FightState state = FIGHT_STATE_STAY;
    /// Told to stay: neither moves nor strikes until it is told to move.
    bool halted = true;
    /// Rooted with a body that spans the field: it holds no tile and can be struck from every row.
    bool wall = false;
    bool destroyed = false;
    /// -1 left, 1 right.
    int facing = 1;

    Point position;
    /// The tile under `position`.
    Tile underfoot;
    /// The tile that the unit stands on or walks to. No other unit may take it.
    Tile held;
    /// How far from a tile's centre the unit stands once out of rank, in pixels.
    Point stance;
    /// The last step taken, as an offset of at most one tile.
    Tile heading;
    Leg leg;
    /// Steps since the unit last found a way on.
    int waited = 0;
    /// Tiles per step.
    double speed = 0;

    Tile maxReach;
    Tile minReach;
    Tile sight;
    /// How many columns short of its reach a unit breaks ranks.
    int chargeLength = 0;
    /// Steps between blows; 0 never strikes.
    double interval = 0;
    double cooldown = 0;
    Unit* target = nullptr;
    /// The number of enemies whose target this unit is.
    int assailants = 0;

    UnitValues values;

    bool alive() const { return state != FIGHT_STATE_DEATH; }
    bool walking() const { return leg.pixelsLeft > 0 && speed > 0; }
    /// Shooters stand in open order, so that comrades can file through their ranks.
    bool shooter() const { return maxReach.col > 4; }
};

inline int unit_id(const Unit& unit) {
    return unit.id;
}
inline Side unit_side(const Unit& unit) {
    return unit.side;
}
inline Point unit_pos(const Unit& unit) {
    return unit.position;
}
inline Tile unit_cpos(const Unit& unit) {
    return unit.underfoot;
}
/// Below 0 when the unit faces left.
inline int unit_dir(const Unit& unit) {
    return unit.facing;
}

} // namespace velmora::fight
