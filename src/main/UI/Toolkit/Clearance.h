#pragma once

#include "engine/scene/Node.h"
#include "main/UI/Framework/View.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

// A panel over the map stays clear of the screen's controls that remain while it is up, and inside the window.

namespace velmora {

/// How plainly a thing on the map shows once the view has gone to it: under a control that stays (Covered), clear once
/// the controls over it that fold away have folded (Folding), or clear of every control (Clear).
enum class Sight { Covered, Folding, Clear };

/// How far a shift keeps the parts from the obstacles and inside the edges of its window.
inline constexpr float ClearGap = 4;

/// Whether two rectangles share more than an edge.
bool overlaps(const engine::Rect& a, const engine::Rect& b);
/// The least rectangle that holds both, of which either may be empty.
engine::Rect joined(const engine::Rect& a, const engine::Rect& b);
/// What of a node draws, in world coordinates: its sized, visible descendants, and of a scrolling view only its items.
engine::Rect drawnBounds(const engine::Node& node);
/// A rectangle in world coordinates, such as `drawnBounds` gives, in the coordinates of `layer`.
engine::Rect toLayer(const engine::Node& layer, const engine::Rect& world);
/// What of a node's pictures has pixels, in world coordinates: its sprites by their pictures less the margins trimmed
/// away, as a figure's parts stand on wide empty squares; its other sized descendants whole.
engine::Rect paintedBounds(const engine::Node& node);
/// Where the parts of a city's panel draw, each apart: its plates and buttons, not the ground that takes the taps
/// beside them.
std::vector<engine::Rect> panelParts(const View& panel);
/// Where the pieces of a screen's controls draw, each apart, in world coordinates: a group or a piece as large as half
/// the window counts by what it holds, so that the room between its pieces stays free.
std::vector<engine::Rect> controlParts(const engine::Node& root, engine::Size window);
/// The shortest shift that takes every part off every obstacle and keeps them inside the window; none when they are
/// clear already or no shift tried clears them.
engine::Vec2 clearShift(std::span<const engine::Rect> parts, std::span<const engine::Rect> obstacles,
                        const engine::Rect& window);
/// The shortest shift, no farther than `reach` across or up, that takes every part off every obstacle and keeps them
/// inside the window, none when they are clear already; nothing when no such shift clears them. Where `allowed` is
/// given, only the shifts that it allows are tried; with `toTheReach`, where no edge leads to a clear place, also the
/// shifts as far as the reach goes.
std::optional<engine::Vec2> shiftClear(std::span<const engine::Rect> parts, std::span<const engine::Rect> obstacles,
                                       const engine::Rect& window, engine::Size reach,
                                       const std::function<bool(engine::Vec2 shift)>& allowed = {},
                                       bool toTheReach = false);
/// The shift no longer than `reach` that takes every part off every obstacle and, of those, lies over the least of
/// `spare` (by the area of the parts' whole that it covers, over each of them), the shortest of those that cover as
/// little; nothing when no shift that puts an edge of the parts beside one of theirs clears the obstacles.
std::optional<engine::Vec2> shiftLeastOver(std::span<const engine::Rect> parts, std::span<const engine::Rect> obstacles,
                                           std::span<const engine::Rect> spare, float reach);

/// Rectangles filed by where they lie, so that those near a place are found without weighing every one of them.
class RectGrid {
public:
    /// Files the rectangles in place of those filed before.
    void assign(std::span<const engine::Rect> rects);
    /// Files one more rectangle, after those filed so far.
    void add(const engine::Rect& rect);
    /// The indices, in order, of the rectangles filed that may share more than an edge with `reach`: all that do, and
    /// some that lie close.
    std::vector<uint32_t> near(const engine::Rect& reach) const;

private:
    std::unordered_map<uint64_t, std::vector<uint32_t>> _cells;
    std::vector<uint32_t> _wide; ///< those too large to file by cell, near every place
    uint32_t _count = 0;
};

/// A floating tip at the window's centre, moved the least way that keeps its bar, over the whole of its rise, off every
/// button of `screen` that a player may touch: a tip over a dialog's button hides what it would say.
void CreateTipClearOf(const engine::Node& screen, std::string_view text);

} // namespace velmora
