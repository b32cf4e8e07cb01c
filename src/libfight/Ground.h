#pragma once

#include "libfight/Unit.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace velmora::fight {

struct FieldShape {
    int widthPixels = 0;
    int heightPixels = 0;
    int tilePixels = 0;
    /// Units keep to these rows, because the scenery begins beyond them. Placing a unit outside widens the band.
    int firstRow = 0;
    int lastRow = 0;
};

/// The tiles of a stage, and who holds each.
class Ground {
public:
    /// Throws when the shape has no tiles or more than 64 rows.
    explicit Ground(const FieldShape& shape);

    int cols() const { return _cols; }
    int rows() const { return _rows; }
    int firstRow() const { return _firstRow; }
    int lastRow() const { return _lastRow; }
    int tilePixels() const { return _tilePixels; }

    Point centerOf(Tile tile) const { return {(tile.col + 0.5) * _tilePixels, (tile.row + 0.5) * _tilePixels}; }
    Tile tileAt(Point point) const { return {int(point.x / _tilePixels), int(point.y / _tilePixels)}; }

    bool walkable(Tile tile) const {
        return tile.col >= 0 && tile.col < _cols && tile.row >= _firstRow && tile.row <= _lastRow;
    }
    /// The tile must be walkable.
    const Unit* holder(Tile tile) const { return _holders[indexOf(tile)]; }
    bool isFree(Tile tile) const { return walkable(tile) && !holder(tile); }

    /// The free tile nearest to `wanted`, for a new unit of `side`. Throws when the field is full.
    Tile findRoom(Tile wanted, Side side);
    void place(Unit& unit, Tile tile);
    void move(Unit& unit, Tile tile);
    void release(const Unit& unit);

    /// Visits the units of `side` that hold a tile within `reach` of `center`, starting from that side's front.
    template <class Visit>
    void forEachNear(Side side, Tile center, Tile reach, Visit visit) const {
        const int low = std::max(center.row - reach.row, 0);
        const int high = std::min(center.row + reach.row, _rows - 1);
        const uint64_t window = (~uint64_t{0} >> (MaxRows - 1 - high)) & (~uint64_t{0} << low);
        for (int offset = reach.col; offset >= -reach.col; --offset) {
            const int col = center.col + offset * forwardOf(side);
            if (col < 0 || col >= _cols) continue;
            for (uint64_t rows = _heldRows[side][col] & window; rows != 0; rows &= rows - 1)
                visit(*_holders[indexOf({col, std::countr_zero(rows)})]);
        }
    }

private:
    static constexpr int MaxRows = 64;

    int indexOf(Tile tile) const { return tile.col * _rows + tile.row; }
    Tile nearestFree(Tile wanted, Side side) const;
    void take(Unit& unit, Tile tile);

    int _tilePixels;
    int _cols;
    int _rows;
    int _firstRow;
    int _lastRow;
    std::vector<Unit*> _holders;
    /// For each column, one bit for every row that the side holds: a shooter scans its whole range in a few words.
    BySide<std::vector<uint64_t>> _heldRows;
};

} // namespace velmora::fight
