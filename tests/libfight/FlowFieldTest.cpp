#include "libfight/FlowField.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <set>

namespace velmora::fight {
namespace {

/// Two crowds of every kind of unit on a field of 60 by 30 tiles, its band on rows 2 to 25, and a wall behind the
/// defenders. Every cost, goal and toll of both sides' fields goes into a digest, which pins the search's exact
/// outcome: a faster search must find the very same ways, ties and all, or the fights take another course.
class FlowFieldTest : public testing::Test {
protected:
    static constexpr int LastCol = 59, FirstRow = 2, LastRow = 25;
    using Sums = std::pair<uint64_t, uint64_t>;

    /// Every kind of toll: walking, standing, fighting, halted, rooted, and shooters.
    void enlist(Side side, int count, int fromCol, int toCol) {
        std::vector<Unit*>& army = side == Side::Attacker ? _attackers : _defenders;
        while (count > 0) {
            const Tile tile{_random.between(fromCol, toCol), _random.between(FirstRow, LastRow)};
            if (!_taken.insert({tile.col, tile.row}).second) continue;
            --count;
            Unit& unit = _units.emplace_back(Unit{.id = int(_units.size()) + 1, .side = side});
            unit.held = tile;
            unit.speed = 0.15;
            unit.halted = false;
            unit.maxReach = {2, 1};
            switch (_random.between(0, 5)) {
            case 0: unit.leg.pixelsLeft = 5; break;
            case 1: break;
            case 2: unit.target = &unit; break;
            case 3: unit.halted = true; break;
            case 4: unit.speed = 0; break;
            default: unit.maxReach = {12, 12}; break;
            }
            army.push_back(&unit);
        }
    }

    /// Asks about every tile of the field in the given order, then adds up in the field's own order what it said.
    static uint64_t digest(const FlowField& flow, const std::vector<Tile>& order) {
        std::map<std::pair<int, int>, std::array<int, 4>> told;
        for (const Tile tile : order) {
            const std::optional<Tile> goal = flow.goalFrom(tile);
            told[{tile.col, tile.row}] = {flow.costFrom(tile), goal ? goal->col : -1, goal ? goal->row : -1,
                                          flow.tollAt(tile)};
        }
        uint64_t sum = 14695981039346656037ULL;
        for (const auto& [tile, values] : told)
            for (const int value : values)
                sum = (sum ^ uint64_t(uint32_t(value))) * 1099511628211ULL;
        return sum;
    }

    /// Column by column from the side's front, as the foremost units ask first; and in a scrambled order.
    std::vector<Tile> frontFirst(Side side) const {
        std::vector<Tile> tiles;
        for (int col = 0; col <= LastCol; ++col)
            for (int row = 0; row < Rows; ++row)
                tiles.push_back({side == Side::Attacker ? LastCol - col : col, row});
        return tiles;
    }
    std::vector<Tile> scrambled(Side side) {
        std::vector<Tile> tiles = frontFirst(side);
        for (size_t index = tiles.size() - 1; index > 0; --index)
            std::swap(tiles[index], tiles[size_t(_random.between(0, int(index)))]);
        return tiles;
    }

    /// Both sides' digests, each found in both orders.
    Sums survey() {
        Sums sums;
        for (const Side side : {Side::Attacker, Side::Defender}) {
            FlowField& flow = side == Side::Attacker ? _attackerFlow : _defenderFlow;
            const auto& own = side == Side::Attacker ? _attackers : _defenders;
            const auto& enemies = side == Side::Attacker ? _defenders : _attackers;
            flow.refresh(own, enemies);
            const uint64_t inOrder = digest(flow, frontFirst(side));
            flow.refresh(own, enemies);
            EXPECT_EQ(digest(flow, scrambled(side)), inOrder) << "the order of the questions changed the answers";
            (side == Side::Attacker ? sums.first : sums.second) = inOrder;
        }
        return sums;
    }

    static constexpr int Rows = 30;
    Ground _ground{{960, 480, 16, FirstRow, LastRow}};
    FlowField _attackerFlow{_ground, Side::Attacker};
    FlowField _defenderFlow{_ground, Side::Defender};
    engine::Random _random{20261230};
    std::deque<Unit> _units;
    std::set<std::pair<int, int>> _taken;
    std::vector<Unit*> _attackers, _defenders;
};

TEST_F(FlowFieldTest, EveryCostGoalAndTollIsPinnedAsTheSearchFindsThem) {
    enlist(Side::Attacker, 150, 4, 26);
    enlist(Side::Defender, 120, 30, 52);
    Unit& wall = _units.emplace_back(Unit{.id = int(_units.size()) + 1, .side = Side::Defender});
    wall.held = {57, 13};
    wall.wall = true;
    _defenders.push_back(&wall);
    const auto crowded = survey();

    // The crowds meet, a third of each falls, and the band of open columns narrows behind them.
    for (Unit* unit : _attackers)
        unit->held.col += 3;
    for (auto* army : {&_attackers, &_defenders})
        std::erase_if(*army, [&](const Unit* unit) { return !unit->wall && unit->id % 3 == 0; });
    const auto met = survey();

    // Only the wall is left to the defenders, and nobody to the attackers.
    _defenders = {&wall};
    const auto walled = survey();
    _attackers.clear();
    const auto empty = survey();

    EXPECT_EQ(crowded, Sums(16924520643825141027ULL, 1827877436195037421ULL));
    EXPECT_EQ(met, Sums(16634595638894541901ULL, 17188904012943745008ULL));
    EXPECT_EQ(walled, Sums(17416206168937543597ULL, 5832798138087310773ULL));
    EXPECT_EQ(empty, Sums(14464797718058253661ULL, 3157535568983174965ULL));
}

} // namespace
} // namespace velmora::fight
