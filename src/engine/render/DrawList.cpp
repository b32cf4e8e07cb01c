/*
 * Turns one frame's polygons into vertices, indices and batches. `reset` has to come first, as it
 * puts the view at the bottom of the clip stack, whose top is read by every polygon added.
 * `addQuad` passes its corners to `addPolygon`, which drops what misses the clip and cuts the rest
 * to the clip's ellipses, and `append` stores the result. The clip's rectangle is not cut into the
 * polygon here but goes with the batch as its scissor.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Mix.h"

#include <numbers>

namespace velmora::engine {
namespace {

constexpr int EllipseSides = 48;

/// What remains of a convex polygon to the left of the line from `a` to `b`.
std::vector<Vertex> keepLeft(const std::vector<Vertex>& polygon, Vec2 a, Vec2 b) {
    // A cross product: positive to the left of the line, negative to the right and zero on it.
    const auto side = [&](const Vertex& vertex) {
        return (b.x - a.x) * (vertex.position.y - a.y) - (b.y - a.y) * (vertex.position.x - a.x);
    };
    std::vector<Vertex> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
        const float here = side(from), there = side(to);
        if (here >= 0) kept.push_back(from);
        if ((here < 0) != (there < 0)) {
            // The signs differ here, so the divisor is not zero. With 3 at one end and -1 at the
            // other the share is 3 / 4, and the edge is cut three quarters of the way along.
            const float share = here / (here - there);
            kept.push_back({mix(from.position, to.position, share), from.color, mix(from.uv, to.uv, share)});
        }
    }
    return kept;
}

std::vector<Vertex> keepInside(std::vector<Vertex> polygon, const Rect& ellipse) {
    const auto corner = [&](int index) {
        // The angle grows anticlockwise, so the inside is on the left of each side, which is the
        // part that `keepLeft` keeps.
        const float angle = 2 * std::numbers::pi_v<float> * float(index) / EllipseSides;
        return ellipse.center() + Vec2{std::cos(angle) * ellipse.size.width, std::sin(angle) * ellipse.size.height} / 2;
    };
    for (int side = 0; side < EllipseSides; ++side)
        polygon = keepLeft(polygon, corner(side), corner(side + 1));
    return polygon;
}

} // namespace

void DrawList::reset(Rect view, float pixelsPerUnit, Rect window) {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _near.clear();
    _nearReach = {view.size.width / 4, view.size.height / 4};
    _clips.assign(1, {view});
    _window = window.empty() ? view : window;
    _pixelsPerUnit = pixelsPerUnit;
}

void DrawList::pushClip(const Rect& area, bool round) {
    Clip clip = _clips.back();
    // The new clip starts as a copy of the one below and can only shrink it, and the ellipses
    // already in force stay in force.
    clip.scissor = clip.scissor.intersection(area);
    if (round) clip.ellipses.push_back(area);
    _clips.push_back(std::move(clip));
}

void DrawList::addQuad(Texture* texture, Blend blend, const Transform& toWorld, const Rect& area, const Rect& uv,
                       Color color) {
    // World y goes up while v counts down from the texture's top, so the top of the area takes
    // `uv.bottom()`, the smaller v.
    const Vertex corners[] = {{toWorld.apply(Vec2{area.left(), area.top()}), color, {uv.left(), uv.bottom()}},
                              {toWorld.apply(Vec2{area.right(), area.top()}), color, {uv.right(), uv.bottom()}},
                              {toWorld.apply(Vec2{area.right(), area.bottom()}), color, {uv.right(), uv.top()}},
                              {toWorld.apply(Vec2{area.left(), area.bottom()}), color, {uv.left(), uv.top()}}};
    addPolygon(texture, blend, corners);
}

void DrawList::addPolygon(Texture* texture, Blend blend, std::span<const Vertex> corners) {
    const Clip& clip = _clips.back();
    // Needs at least one corner, as the bounds start from the first.
    Vec2 low = corners.front().position, high = low;
    for (const Vertex& corner : corners) {
        low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
        high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
    }
    const Rect bounds = Rect::between(low, high);
    if (clip.scissor.empty()) return;
    if (!clip.scissor.intersects(bounds)) {
        // Only the last entry is compared, which keeps out runs of the same picture without a
        // search.
        if (texture && (_near.empty() || _near.back() != texture) &&
            clip.scissor.grown(_nearReach.width, _nearReach.height).intersects(bounds))
            _near.push_back(texture);
        return;
    }
    if (clip.ellipses.empty()) return append(texture, blend, corners);

    std::vector<Vertex> polygon(corners.begin(), corners.end());
    for (const Rect& ellipse : clip.ellipses)
        polygon = keepInside(std::move(polygon), ellipse);
    // The cutting may leave nothing, and fewer than three corners make no triangle.
    if (polygon.size() >= 3) append(texture, blend, polygon);
}

void DrawList::append(Texture* texture, Blend blend, std::span<const Vertex> corners) {
    const Rect& scissor = _clips.back().scissor;
    // Only the last batch may grow: adding to an earlier one would draw this polygon beneath what
    // came between.
    if (_batches.empty() || _batches.back().texture != texture || _batches.back().blend != blend ||
        _batches.back().scissor != scissor)
        _batches.push_back({texture, blend, scissor, _vertices.size(), 0, _indices.size(), 0});

    Batch& batch = _batches.back();
    const int first = int(batch.vertexCount);
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
    // A fan around the first corner fills a convex polygon. Four corners added to a batch that
    // already has four vertices give 4, 5, 6 and 4, 6, 7.
    for (int i = 2; i < int(corners.size()); ++i)
        for (const int index : {first, first + i - 1, first + i})
            _indices.push_back(index);
    batch.vertexCount += corners.size();
    batch.indexCount = _indices.size() - batch.firstIndex;
}

} // namespace velmora::engine
