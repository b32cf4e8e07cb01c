/*
 * Runs an A* search over the grid. searchPath keeps each discovered cell as a node in one vector,
 * repeatedly closes the open node with the lowest f, and extends it by steps() as far as canEnter
 * allows. Nodes name their predecessor by index into that vector, and buildPath follows those
 * indexes back from the goal.
 */
#include "main/Utility/AStar.h"

#include <algorithm>
#include <cstdlib>

namespace velmora {
namespace {

constexpr double StraightCost = 10;
constexpr double DiagonalCost = 14;

// The order decides between paths of equal cost.
constexpr AStar::Point FourSteps[] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
constexpr AStar::Point EightSteps[] = {{1, 1}, {1, 0}, {1, -1}, {0, 1}, {0, -1}, {-1, 1}, {-1, 0}, {-1, -1}};

} // namespace

struct AStar::Node {
    Point point;
    double g = 0; ///< the cost from the start
    double f = 0; ///< that and the estimate of the rest
    std::optional<size_t> father;
    bool open = true;
};

AStar::AStar(Grid map, Point startPoint, Point endPoint, Directions directions)
    : _map(std::move(map)), _startPoint(startPoint), _endPoint(endPoint), _directions(directions) {}

std::optional<AStar::Path> AStar::searchPath() const {
    std::vector<Node> nodes{{_startPoint}};
    while (true) {
        // Open nodes compare lower than closed ones, because false is less than true. A closed
        // minimum therefore means that nothing is left to try.
        const auto cheapest =
            std::ranges::min_element(nodes, {}, [](const Node& n) { return std::pair(!n.open, n.f); });
        if (!cheapest->open) return std::nullopt;
        const auto index = size_t(cheapest - nodes.begin());
        if (cheapest->point == _endPoint) return buildPath(nodes, index);
        cheapest->open = false;

        // A copy, because push_back below may move the nodes. Indexes stay valid, since nodes are
        // never erased or reordered.
        const Node from = *cheapest;
        for (const auto step : steps()) {
            const Point point{from.point.row + step.row, from.point.col + step.col};
            if (!canEnter(point)) continue;
            const double g = from.g + (step.row != 0 && step.col != 0 ? DiagonalCost : StraightCost);
            const Node candidate{point, g, g + estimate(point), index};

            // The estimate depends on the point alone, so for one cell the lower f is also the
            // lower g. Replacing a closed node opens it again.
            const auto known = std::ranges::find(nodes, point, &Node::point);
            if (known == nodes.end())
                nodes.push_back(candidate);
            else if (known->f > candidate.f)
                *known = candidate;
        }
    }
}

std::span<const AStar::Point> AStar::steps() const {
    if (_directions == Directions::Four) return FourSteps;
    return EightSteps;
}

/// The grid is as wide as its first row; a shorter row is blocked where it ends.
bool AStar::canEnter(Point point) const {
    if (point == _endPoint) return true;
    // The row is tested first, so an empty grid never gets as far as _map[0].
    if (point.row < 1 || point.row > std::ssize(_map) || point.col < 1 || point.col > std::ssize(_map[0])) return false;
    const auto& row = _map[point.row - 1];
    return point.col <= std::ssize(row) && row[point.col - 1] == 0;
}

// For a point 3 rows and 5 columns away, eight directions give 3 times 14 plus 2 times 10, which
// is 62; four directions give 80.
double AStar::estimate(Point point) const {
    const int rows = std::abs(point.row - _endPoint.row);
    const int cols = std::abs(point.col - _endPoint.col);
    const int diagonals = _directions == Directions::Four ? 0 : std::min(rows, cols);
    return diagonals * DiagonalCost + (rows + cols - 2 * diagonals) * StraightCost;
}

AStar::Path AStar::buildPath(const std::vector<Node>& nodes, size_t goal) {
    // The estimate is 0 at the goal, so f is the bare cost there.
    Path path{.cost = nodes[goal].f};
    for (std::optional index = goal; index; index = nodes[*index].father)
        path.points.push_back(nodes[*index].point);
    return path;
}

} // namespace velmora
