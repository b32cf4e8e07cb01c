/*
 * Converts positions in the placement zone to start tiles and remembers the covered tiles in one
 * flat bitset. A position is rounded to whole units, then up to whole tiles; `snap` adds one
 * because tiles count from 1, and clamps the result so that the whole block fits. Tiles beyond the
 * grid read as free, so rejecting a position outside the area is up to `snap`.
 */
#include "main/UI/Formation/FormationGrid.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

using engine::Vec2;

constexpr int ToTopRow = TILE_UNIT_ROW_COUNT - 1;

// Row 1, column 1 is bit 0, and row 2, column 1 is bit TILE_COL_COUNT.
std::optional<size_t> indexOf(int row, int col) {
    if (row < 1 || row > TILE_ROW_COUNT || col < 1 || col > TILE_COL_COUNT) return std::nullopt;
    return (row - 1) * TILE_COL_COUNT + col - 1;
}

} // namespace

void FormationGrid::UpdateTileOtherData(StartTile start, TileTag tag) {
    // Without this, a tall or wide enough block starting at -1 would reach onto the first rows and
    // columns and change tiles that are not its own.
    if (!indexOf(start.row, start.col)) return;
    for (int row = start.row; row <= start.row + ToTopRow; ++row)
        for (int col = start.col; col < start.col + blockColumns(); ++col)
            if (const auto index = indexOf(row, col)) _used[*index] = tag == TILE_USED;
}

bool FormationGrid::isTaken(StartTile start) const {
    const int top = start.row + ToTopRow, right = start.col + blockColumns() - 1;
    return isUsed(start.row, start.col) || isUsed(top, right) || isUsed(start.row, right) || isUsed(top, start.col);
}

std::optional<StartTile> FormationGrid::snap(Vec2 position) const {
    const Vec2 whole = rounded(position);
    const StartTile last = lastStart();
    if (std::min(whole.x, whole.y) < -SIZE_ONE_TILE || whole.x > float(last.col * SIZE_ONE_TILE) ||
        whole.y > float(last.row * SIZE_ONE_TILE))
        return std::nullopt;
    // An x of 20 is 2 tiles rounded up, hence column 3, while an x of 16 gives column 2. From -16
    // to 0 the clamp or the added one leads to column 1.
    const StartTile tiles = tilesTo(position);
    return StartTile{std::clamp(tiles.row + 1, 1, last.row), std::clamp(tiles.col + 1, 1, last.col)};
}

FormationGrid::Preview FormationGrid::IsHaveUnitInTile(Vec2 position) const {
    const StartTile tiles = tilesTo(position);
    auto start = snap(position);
    if (!start) return {tiles, true};
    // No one is added here: an x of 20 previews column 2, not 3. The board puts the view on that
    // corner, 16, from which `snap` finds column 2 again.
    if (_kind == Kind::Enemy) start = {std::max(tiles.row, 1), std::max(tiles.col, 1)};
    return {*start, isTaken(*start)};
}

StartTile FormationGrid::GetOnePosition() const {
    const auto looksFree = [this](StartTile start) {
        if (_kind == Kind::Lord) return !isTaken(start);
        return !isUsed(start.row, start.col) && !isUsed(start.row + ToTopRow, start.col + blockColumns() - 1);
    };
    const StartTile last = lastStart();
    for (int row = 1; row <= last.row; row += TILE_UNIT_ROW_COUNT)
        for (int col = 1; col <= last.col; col += blockColumns())
            if (looksFree({row, col})) return {row, col};
    // Failure is not reported; the caller finds out by testing whether this place is taken.
    return {1, 1};
}

StartTile FormationGrid::tilesTo(Vec2 position) const {
    const Vec2 whole = rounded(position);
    return {int(std::ceil(whole.y / SIZE_ONE_TILE)), int(std::ceil(whole.x / SIZE_ONE_TILE))};
}

Vec2 FormationGrid::rounded(Vec2 position) const {
    if (_kind == Kind::Lord) return {std::ceil(position.x), std::ceil(position.y)};
    return {std::floor(position.x), std::floor(position.y)};
}

// The last start that leaves room for a whole block: with 10 rows and blocks 3 high, row 8.
StartTile FormationGrid::lastStart() const {
    return {TILE_ROW_COUNT - ToTopRow, TILE_COL_COUNT - blockColumns() + 1};
}

bool FormationGrid::isUsed(int row, int col) const {
    const auto index = indexOf(row, col);
    return index && _used[*index];
}

} // namespace velmora
