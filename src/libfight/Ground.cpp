/*
 * Records who holds each tile twice: as a unit pointer per tile for direct lookup, and as one row
 * mask per side and column for range scans. Both change together in `take` and `release`, so they
 * must stay the only writers. A newcomer's tile comes from `findRoom`, then `place` sets it there
 * at once, while `move` changes the hold and leaves the position to catch up.
 */
#include "libfight/Ground.h"

#include "engine/base/Guard.h"

namespace velmora::fight {

Ground::Ground(const FieldShape& shape)
    : _tilePixels(std::max(shape.tilePixels, 1)), _cols(shape.widthPixels / _tilePixels),
      _rows(shape.heightPixels / _tilePixels), _firstRow(shape.firstRow), _lastRow(shape.lastRow) {
    if (_cols < 1 || _rows > MaxRows || _firstRow < 0 || _firstRow > _lastRow || _lastRow >= _rows)
        throw engine::Error("no stage has {} x {} tiles with rows {} to {} in use", _cols, _rows, _firstRow, _lastRow);
    _holders.resize(size_t(_cols) * _rows);
    _heldRows.attacker.resize(_cols);
    _heldRows.defender.resize(_cols);
}

Tile Ground::findRoom(Tile wanted, Side side) {
    wanted = {std::clamp(wanted.col, 0, _cols - 1), std::clamp(wanted.row, 0, _rows - 1)};
    _firstRow = std::min(_firstRow, wanted.row);
    _lastRow = std::max(_lastRow, wanted.row);
    return nearestFree(wanted, side);
}

void Ground::place(Unit& unit, Tile tile) {
    take(unit, tile);
    unit.underfoot = unit.held;
    unit.position = centerOf(unit.held);
}

void Ground::move(Unit& unit, Tile tile) {
    release(unit);
    take(unit, tile);
}

void Ground::release(const Unit& unit) {
    // A unit turned into a wall has given up its tile, though `held` still names it. Whoever has
    // moved in since must keep the tile when the wall dies.
    if (holder(unit.held) != &unit) return;
    _holders[indexOf(unit.held)] = nullptr;
    _heldRows[unit.side][unit.held.col] &= ~(uint64_t{1} << unit.held.row);
}

void Ground::take(Unit& unit, Tile tile) {
    unit.held = tile;
    _holders[indexOf(tile)] = &unit;
    _heldRows[unit.side][tile.col] |= uint64_t{1} << tile.row;
}

// Searches square rings outwards, rear columns first. Ring 2 tries rows -2 to 2 at column offset
// -2, but just -2 and 2 at offset -1.
Tile Ground::nearestFree(Tile wanted, Side side) const {
    for (int ring = 0; ring < std::max(_cols, _rows); ++ring) {
        for (int ahead = -ring; ahead <= ring; ++ahead) {
            const int rowStep = std::abs(ahead) == ring ? 1 : 2 * ring;
            for (int up = -ring; up <= ring; up += rowStep) {
                const Tile tile = wanted + Tile{ahead * forwardOf(side), up};
                if (isFree(tile)) return tile;
            }
        }
    }
    throw engine::Error("the stage has no free tile left");
}

} // namespace velmora::fight
