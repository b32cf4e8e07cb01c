#include "libfight/FlowField.h"

namespace velmora::fight {
namespace {

/// Columns left open behind the outermost units, for those who go round.
constexpr int Margin = 4;

/// Tolls in half tiles: how long a detour is worth taking to avoid such a comrade.
constexpr int16_t FighterToll = 16;
constexpr int16_t WaiterToll = 3;
constexpr int16_t ShooterToll = 2;

int16_t tollOf(const Unit& unit) {
    if (unit.walking() || unit.wall) return 0;
    if (unit.shooter()) return ShooterToll;
    return unit.target || unit.halted || unit.speed == 0 ? FighterToll : WaiterToll;
}

} // namespace

FlowField::FlowField(const Ground& ground, Side side)
    : _ground(ground), _side(side), _stride(ground.rows() + 2), _cells(size_t(ground.cols() + 2) * _stride) {}

void FlowField::refresh(std::span<Unit* const> comrades, std::span<Unit* const> enemies) {
    openColumnsAround(comrades, enemies);
    for (const Unit* comrade : comrades) {
        _cells[indexOf(comrade->held)].toll = tollOf(*comrade);
        _marked.push_back(indexOf(comrade->held));
    }
    for (const Unit* enemy : enemies) {
        if (!enemy->wall) {
            addGoal(enemy->held);
            continue;
        }
        for (int row = _ground.firstRow(); row <= _ground.lastRow(); ++row)
            addGoal({enemy->held.col, row});
    }
    spread();
}

std::optional<Tile> FlowField::goalFrom(Tile tile) const {
    if (costFrom(tile) == Unreachable) return std::nullopt;
    const int goal = _cells[indexOf(tile)].goal;
    return Tile{ownColumn(goal / _stride - 1), goal % _stride - 1};
}

void FlowField::openColumnsAround(std::span<Unit* const> comrades, std::span<Unit* const> enemies) {
    int left = _ground.cols();
    int right = -1;
    for (const auto units : {comrades, enemies}) {
        for (const Unit* unit : units) {
            left = std::min(left, unit->held.col);
            right = std::max(right, unit->held.col);
        }
    }
    // The search writes only within the band, which never narrows, so the rows beyond it need clearing only where the
    // last refresh marked them.
    for (const int index : _marked)
        _cells[index] = Cell{};
    _marked.clear();
    const int bandRows = _ground.lastRow() - _ground.firstRow() + 1;
    const int first = std::max(left - Margin, 0);
    const int last = std::min(right + Margin, _ground.cols() - 1);
    for (int col = 0; col < _ground.cols(); ++col) {
        const Cell cell{.cost = col >= first && col <= last ? Unreachable : Outside};
        std::fill_n(&_cells[indexOf({col, _ground.firstRow()})], bandRows, cell);
    }
}

void FlowField::addGoal(Tile tile) {
    const int index = indexOf(tile);
    if (_cells[index].cost == 0) return;
    _cells[index] = {.cost = 0, .goal = index};
    _marked.push_back(index);
    _buckets[0].push_back(index);
}

/// Dijkstra's search, with a ring of buckets in place of a heap because all costs are small whole numbers. The
/// neighbours are tried in a fixed order, and the first offer of a cost keeps its goal: that is how equal ways are
/// told apart, the same on every machine. Most of a live stage's time goes here.
void FlowField::spread() {
    static_assert((BucketCount & (BucketCount - 1)) == 0, "a cost finds its bucket by a mask");
    static_assert(FighterToll + 3 < BucketCount, "no offer lands in the bucket being read");
    Cell* const cells = _cells.data();
    const int stride = _stride;
    // Straight steps cost 2 half tiles, diagonal ones 3: the third and fourth of each four.
    const std::array<int, 8> neighbours{-stride, -1, -stride - 1, -stride + 1, stride, 1, stride - 1, stride + 1};
    size_t queued = _buckets[0].size();
    for (int cost = 0; queued > 0; ++cost) {
        auto& bucket = _buckets[size_t(cost) & (BucketCount - 1)];
        for (const int index : bucket) {
            const Cell from = cells[index];
            if (from.cost != cost) continue;
            const int straight = cost + from.toll + 2;
            for (size_t way = 0; way < neighbours.size(); ++way) {
                const int offer = straight + int(way & 2) / 2;
                Cell& next = cells[index + neighbours[way]];
                if (offer >= next.cost) continue;
                next.cost = int16_t(offer);
                next.goal = from.goal;
                _buckets[size_t(offer) & (BucketCount - 1)].push_back(index + neighbours[way]);
                ++queued;
            }
        }
        queued -= bucket.size();
        bucket.clear();
    }
}

} // namespace velmora::fight
