#pragma once

#include "engine/base/Geometry.h"
#include "protocol/messages/Formation.h"

#include <bitset>
#include <optional>

namespace velmora {

/// The side of a tile, in the units of the placement zone.
inline constexpr int SIZE_ONE_TILE = 16;

/// The lower-left tile of a block. Rows count up and columns to the right, both from 1.
struct StartTile {
    int row = 0;
    int col = 0;

    /// Where the tile begins in the placement zone.
    engine::Vec2 corner() const { return {float((col - 1) * SIZE_ONE_TILE), float((row - 1) * SIZE_ONE_TILE)}; }
    bool operator==(const StartTile&) const = default;
};

/// Which tiles of a formation its blocks cover, and how a position in the placement zone becomes a start tile.
class FormationGrid {
public:
    /// The blocks of a stage's enemy are a column narrower than a lord's, and they round down where his round up.
    enum class Kind { Lord, Enemy };
    enum TileTag { TILE_EMPTY = -1, TILE_USED = 0 };

    /// Where a dragged block is shown, which may be off the grid.
    struct Preview {
        StartTile start;
        bool blocked = false;
    };

    explicit FormationGrid(Kind kind) : _kind(kind) {}

    int blockColumns() const { return _kind == Kind::Lord ? TILE_UNIT_COL_COUNT : TILE_UNIT_COL_COUNT - 1; }

    void ResetAllTileData() { _used.reset(); }
    /// Tags the tiles of a block, as far as they lie on the grid. A start of -1 names no block.
    void UpdateTileOtherData(StartTile start, TileTag tag);

    /// Blocks are of one size, so one whose four corners are free overlaps no other.
    bool isTaken(StartTile start) const;
    /// The start of a block that is let go here. None when that is outside the placement area.
    std::optional<StartTile> snap(engine::Vec2 position) const;
    Preview IsHaveUnitInTile(engine::Vec2 position) const;
    /// The first free place among those side by side from the lower left; the very first when none is free.
    StartTile GetOnePosition() const;

private:
    /// The corner of a block counted in tiles, rounded up.
    StartTile tilesTo(engine::Vec2 position) const;
    engine::Vec2 rounded(engine::Vec2 position) const;
    StartTile lastStart() const;
    bool isUsed(int row, int col) const;

    Kind _kind;
    std::bitset<TILE_ROW_COUNT * TILE_COL_COUNT> _used;
};

} // namespace velmora
