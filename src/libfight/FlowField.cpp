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
    : _ground(ground), _side(side), _stride(ground.rows() + 2), _costs(size_t(ground.cols() + 2) * _stride, Outside),
      _tolls(_costs.size()), _goals(_costs.size()) {}

void FlowField::refresh(std::span<Unit* const> comrades, std::span<Unit* const> enemies) {
    openColumnsAround(comrades, enemies);
    for (const Unit* comrade : comrades) {
        _tolls[indexOf(comrade->held)] = tollOf(*comrade);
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
    _nextCost = 0;
    _queued = _buckets[0].size();
}

std::optional<Tile> FlowField::goalFrom(Tile tile) const {
    if (costFrom(tile) == Unreachable) return std::nullopt;
    const int goal = _goals[indexOf(tile)];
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
    // last refresh marked them. Only marked cells have a toll, and a goal is read only where the search has been.
    for (const int index : _marked) {
        _costs[index] = Outside;
        _tolls[index] = 0;
    }
    _marked.clear();
    // What the last search left unread.
    for (auto& bucket : _buckets)
        bucket.clear();
    const int bandRows = _ground.lastRow() - _ground.firstRow() + 1;
    const int first = std::max(left - Margin, 0);
    const int last = std::min(right + Margin, _ground.cols() - 1);
    for (int col = 0; col < _ground.cols(); ++col) {
        const int16_t cost = col >= first && col <= last ? Unreachable : Outside;
        std::fill_n(&_costs[indexOf({col, _ground.firstRow()})], bandRows, cost);
    }
}

void FlowField::addGoal(Tile tile) {
    const int index = indexOf(tile);
    if (_costs[index] == 0) return;
    _costs[index] = 0;
    _tolls[index] = 0;
    _goals[index] = index;
    _marked.push_back(index);
    _buckets[0].push_back(index);
}

/// Dijkstra's search, with a ring of buckets in place of a heap because all costs are small whole numbers, read one
/// bucket at a time. Since no step costs less than 2 half tiles, a cost is final once every bucket two below it has
/// been read. The neighbours are tried in a fixed order, and the first offer of a cost keeps its goal: that is how
/// equal ways are told apart, the same on every machine. Most of a live stage's time goes here, so the eight offers
/// are written out, each inlined (left to itself the compiler calls it), and what the loop reads is kept in locals.
void FlowField::spreadBucket() const {
    static_assert((BucketCount & (BucketCount - 1)) == 0, "a cost finds its bucket by a mask");
    static_assert(FighterToll + 3 < BucketCount, "no offer lands in the bucket being read");
    int16_t* const costs = _costs.data();
    const int16_t* const tolls = _tolls.data();
    int32_t* const goals = _goals.data();
    const int stride = _stride;
    const int cost = _nextCost++;
    auto& bucket = _buckets[size_t(cost) & (BucketCount - 1)];
    size_t queued = _queued - bucket.size();
    for (const int index : bucket) {
        if (costs[index] != cost) continue;
        // Straight steps cost 2 half tiles, diagonal ones 3.
        const int straight = cost + tolls[index] + 2;
        const int diagonal = straight + 1;
        const int32_t goal = goals[index];
        const auto offer = [&](int next, int value) __attribute__((always_inline)) {
            if (value >= costs[next]) return;
            costs[next] = int16_t(value);
            goals[next] = goal;
            _buckets[size_t(value) & (BucketCount - 1)].push_back(next);
            ++queued;
        };
        offer(index - stride, straight);
        offer(index - 1, straight);
        offer(index - stride - 1, diagonal);
        offer(index - stride + 1, diagonal);
        offer(index + stride, straight);
        offer(index + 1, straight);
        offer(index + stride - 1, diagonal);
        offer(index + stride + 1, diagonal);
    }
    _queued = queued;
    bucket.clear();
}

} // namespace velmora::fight
