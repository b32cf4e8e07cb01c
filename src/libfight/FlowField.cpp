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
    for (const Unit* comrade : comrades)
        _cells[indexOf(comrade->held)].toll = tollOf(*comrade);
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
    std::ranges::fill(_cells, Cell{});
    const int bandRows = _ground.lastRow() - _ground.firstRow() + 1;
    for (int col = std::max(left - Margin, 0); col <= std::min(right + Margin, _ground.cols() - 1); ++col)
        std::fill_n(&_cells[indexOf({col, _ground.firstRow()})], bandRows, Cell{.cost = Unreachable});
}

void FlowField::addGoal(Tile tile) {
    const int index = indexOf(tile);
    if (_cells[index].cost == 0) return;
    _cells[index] = {.cost = 0, .goal = index};
    _buckets[0].push_back(index);
}

/// Dijkstra's search, with a ring of buckets in place of a heap because all costs are small whole numbers.
void FlowField::spread() {
    size_t queued = _buckets[0].size();
    for (int cost = 0; queued > 0; ++cost) {
        auto& bucket = _buckets[cost % BucketCount];
        for (const int index : bucket) {
            const Cell from = _cells[index];
            if (from.cost != cost) continue;
            const auto relax = [&](int next, int length) {
                const int offer = cost + from.toll + length;
                if (offer >= _cells[next].cost) return;
                _cells[next].cost = int16_t(offer);
                _cells[next].goal = from.goal;
                _buckets[offer % BucketCount].push_back(next);
                ++queued;
            };
            for (const int way : {-1, 1}) {
                relax(index + way * _stride, 2);
                relax(index + way, 2);
                relax(index + way * _stride - 1, 3);
                relax(index + way * _stride + 1, 3);
            }
        }
        queued -= bucket.size();
        bucket.clear();
    }
}

} // namespace velmora::fight
