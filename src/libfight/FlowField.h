#pragma once

#include "libfight/Ground.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace velmora::fight {

/// How many columns a wall stands out on either side of its own.
inline constexpr int WallDepth = 2;

/// For one side, the cost of the way from every tile to the enemy. Comrades who stand take a toll, so that those
/// behind them flow round to where the front is still open. One search serves the whole side, whatever its size.
/// The search runs only as far as the tiles asked about need: it goes from the cheapest cost up, so what lies beyond
/// the dearest tile asked about is never searched, and a side that asks nothing costs nothing.
class FlowField {
public:
    static constexpr int Unreachable = 30000;

    FlowField(const Ground& ground, Side side);

    void refresh(std::span<Unit* const> comrades, std::span<Unit* const> enemies);

    /// In half tiles, without the tile's own toll.
    int costFrom(Tile tile) const {
        const int index = indexOf(tile);
        settle(index);
        const int cost = _costs[index];
        return cost == Outside ? Unreachable : cost;
    }
    int tollAt(Tile tile) const { return _tolls[indexOf(tile)]; }

    /// Where the enemy stood to whom the way from `tile` leads.
    std::optional<Tile> goalFrom(Tile tile) const;

private:
    /// Below every real cost, so the search stops at such a cell without testing any bounds.
    static constexpr int16_t Outside = -1;
    /// More than the dearest single step.
    static constexpr int BucketCount = 32;

    /// Cells are laid out in the side's own direction, so that both sides break ties alike. A border surrounds them.
    int indexOf(Tile tile) const { return (ownColumn(tile.col) + 1) * _stride + tile.row + 1; }
    int ownColumn(int col) const { return _side == Side::Attacker ? col : _ground.cols() - 1 - col; }

    void openColumnsAround(std::span<Unit* const> comrades, std::span<Unit* const> enemies);
    void addGoal(Tile tile);
    /// Searches until the cell's cost and goal are final.
    void settle(int index) const {
        while (_queued > 0 && _costs[index] > _nextCost + 1)
            spreadBucket();
    }
    void spreadBucket() const;

    const Ground& _ground;
    Side _side;
    int _stride;
    /// The search's state: it is resumed by whatever asks, and its outcome depends only on the last refresh.
    /// Each cell's cost, toll and goal, kept apart so that the costs that the search reads most lie close together.
    mutable std::vector<int16_t> _costs;
    std::vector<int16_t> _tolls;
    mutable std::vector<int32_t> _goals;
    /// The cells that the last refresh gave a toll or made a goal, which may lie beyond the band.
    std::vector<int32_t> _marked;
    mutable std::array<std::vector<int32_t>, BucketCount> _buckets;
    /// Every bucket below this cost has been read.
    mutable int _nextCost = 0;
    /// Cells waiting in the buckets, some of which may since have been offered less.
    mutable size_t _queued = 0;
};

} // namespace velmora::fight
