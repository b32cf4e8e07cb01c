#pragma once

#include <optional>
#include <span>
#include <vector>

namespace velmora {

/// Finds a cheapest way over a grid.
class AStar {
public:
    /// Rows of cells, where 0 is passable.
    using Grid = std::vector<std::vector<int>>;

    /// Counted from 1.
    struct Point {
        int row = 0;
        int col = 0;

        bool operator==(const Point&) const = default;
    };

    struct Path {
        /// From the goal back to the start, both included.
        std::vector<Point> points;
        double cost = 0;
    };

    enum class Directions { Four, Eight };

    /// The start and the goal may be blocked themselves, and a diagonal step may pass between two blocked cells.
    AStar(Grid map, Point startPoint, Point endPoint, Directions directions);

    std::optional<Path> searchPath() const;

private:
    struct Node;

    std::span<const Point> steps() const;
    bool canEnter(Point point) const;
    double estimate(Point point) const;
    static Path buildPath(const std::vector<Node>& nodes, size_t goal);

    Grid _map;
    Point _startPoint;
    Point _endPoint;
    Directions _directions;
};

} // namespace velmora
