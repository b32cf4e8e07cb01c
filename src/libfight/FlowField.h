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
class FlowField {
public:
    static constexpr int Unreachable = 30000;

    FlowField(const Ground& ground, Side side);

    void refresh(std::span<Unit* const> comrades, std::span<Unit* const> enemies);

    /// In half tiles, without the tile's own toll.
    int costFrom(Tile tile) const {
        const int cost = _cells[indexOf(tile)].cost;
        return cost == Outside ? Unreachable : cost;
    }
    int tollAt(Tile tile) const { return _cells[indexOf(tile)].toll; }

    /// Where the enemy stood to whom the way from `tile` leads.
    std::optional<Tile> goalFrom(Tile tile) const;

private:
    /// Below every real cost, so the search stops at such a cell without testing any bounds.
    static constexpr int16_t Outside = -1;
    /// More than the dearest single step.
    static constexpr int BucketCount = 32;

    struct Cell {
        int16_t cost = Outside;
        int16_t toll = 0;
        int32_t goal = 0;
    };

    /// Cells are laid out in the side's own direction, so that both sides break ties alike. A border surrounds them.
    int indexOf(Tile tile) const { return (ownColumn(tile.col) + 1) * _stride + tile.row + 1; }
    int ownColumn(int col) const { return _side == Side::Attacker ? col : _ground.cols() - 1 - col; }

    void openColumnsAround(std::span<Unit* const> comrades, std::span<Unit* const> enemies);
    void addGoal(Tile tile);
    void spread();

    const Ground& _ground;
    Side _side;
    int _stride;
    std::vector<Cell> _cells;
    /// The cells that the last refresh gave a toll or made a goal, which may lie beyond the band.
    std::vector<int32_t> _marked;
    std::array<std::vector<int32_t>, BucketCount> _buckets;
};

} // namespace velmora::fight
