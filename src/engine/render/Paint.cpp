/*
 * Turns sprite frames and plain colours into quads and polygons on the pen's draw list. A
 * rectangular frame is first described as two spans, one for each axis, which pair a range of
 * local coordinates with the texture range shown there. Plain frames go straight from these spans
 * to one quad, while sliced ones are split into three spans an axis, cut to a window and painted
 * as up to nine quads. A sector uses the same spans but looks up single vertices in them.
 */
#include "engine/render/Paint.h"

#include "engine/render/Mix.h"
#include "engine/render/Texture.h"

#include <numbers>

namespace velmora::engine {
namespace {

/// A range of one axis, with the range of the texture that it shows.
struct Span {
    float from, to;
    float textureFrom, textureTo;

    Span cutTo(float low, float high) const {
        // The texture range shrinks in proportion: a span 0 to 10 that shows 0 to 1, cut to 5 to
        // 20, becomes 5 to 10 showing 0.5 to 1. Without overlap the result is all zeros, which
        // counts as empty, and the division by the length is never reached.
        const float start = std::max(from, low), end = std::min(to, high);
        if (end <= start) return {};
        const auto texture = [&](float at) { return mix(textureFrom, textureTo, (at - from) / (to - from)); };
        return {start, end, texture(start), texture(end)};
    }
    bool empty() const { return to <= from; }
};

/// The frame's pixels stretched over `area`, left to right and bottom to top.
std::pair<Span, Span> spansOf(const SpriteFrame& frame, const Rect& area) {
    const Vec2 stretch{area.size.width / frame.size.width, area.size.height / frame.size.height};
    const Vec2 texel{1.f / float(frame.texture->width()), 1.f / float(frame.texture->height())};
    const auto& [x, y, width, height] = frame.pixels;
    // Local y grows upwards but texture rows count downwards, so the vertical texture range runs
    // backwards, from the frame's last row to its first.
    return {{area.left() + frame.content.left() * stretch.x, area.left() + frame.content.right() * stretch.x,
             float(x) * texel.x, float(x + width) * texel.x},
            {area.bottom() + frame.content.bottom() * stretch.y, area.bottom() + frame.content.top() * stretch.y,
             float(y + height) * texel.y, float(y) * texel.y}};
}

/// Splits an axis of a nine-slice. `natural` is the frame at its own size, which is `length` long.
std::array<Span, 3> slices(Span natural, float length, float startBorder, float endBorder, float from, float to) {
    // Borders keep their size until both no longer fit, then shrink alike: borders of 10 and 10 in
    // a target 10 long get a squeeze of 0.5 and leave no middle. The tiny minimum avoids dividing
    // by zero without borders.
    const float squeeze = std::min(1.f, (to - from) / std::max(startBorder + endBorder, 1e-3f));
    const float source[] = {0, startBorder, length - endBorder, length};
    const float target[] = {from, from + startBorder * squeeze, to - endBorder * squeeze, to};
    std::array<Span, 3> result{};
    for (size_t i = 0; i < 3; ++i) {
        const Span piece = natural.cutTo(source[i], source[i + 1]);
        // Skipping also keeps a zero-length source piece, such as a missing border, out of the
        // division in `place`.
        if (piece.empty()) continue;
        const auto place = [&](float at) {
            return mix(target[i], target[i + 1], (at - source[i]) / (source[i + 1] - source[i]));
        };
        result[i] = {place(piece.from), place(piece.to), piece.textureFrom, piece.textureTo};
    }
    return result;
}

void paintSpans(const Pen& pen, const SpriteFrame& frame, Blend blend, const Span& x, const Span& y) {
    if (x.empty() || y.empty()) return;
    pen.list.addQuad(frame.texture, blend, pen.toWorld, Rect::between({x.from, y.from}, {x.to, y.to}),
                     Rect::between({x.textureFrom, y.textureTo}, {x.textureTo, y.textureFrom}), pen.color);
}

} // namespace

void paintColor(const Pen& pen, const Rect& area, Color color) {
    if (color.a != 0) pen.list.addQuad(nullptr, Blend::Normal, pen.toWorld, area, {}, pen.color * color);
}

void paintFrame(const Pen& pen, const SpriteFrame& frame, const Rect& area, Blend blend) {
    if (frame.sliced()) return paintFramePart(pen, frame, area, area, blend);
    const auto [x, y] = spansOf(frame, area);
    paintSpans(pen, frame, blend, x, y);
}

void paintFramePart(const Pen& pen, const SpriteFrame& frame, const Rect& area, const Rect& window, Blend blend) {
    // At the frame's own size the stretch is 1, so the spans are in the same units as the borders.
    const auto [x, y] = spansOf(frame, {{}, frame.size});
    const Insets& border = frame.slice;
    const auto columns = slices(x, frame.size.width, border.left, border.right, area.left(), area.right());
    for (const Span& row : slices(y, frame.size.height, border.bottom, border.top, area.bottom(), area.top()))
        for (const Span& column : columns)
            paintSpans(pen, frame, blend, column.cutTo(window.left(), window.right()),
                       row.cutTo(window.bottom(), window.top()));
}

void paintFrameSector(const Pen& pen, const SpriteFrame& frame, const Rect& area, float share) {
    const auto spans = spansOf(frame, area);
    // `at` runs from -1 to 1 across the picture.
    const auto vertex = [&](Vec2 at) {
        const auto& [x, y] = spans;
        at = (at + Vec2{1, 1}) / 2;
        return Vertex{pen.toWorld.apply(Vec2{mix(x.from, x.to, at.x), mix(y.from, y.to, at.y)}),
                      pen.color,
                      {mix(x.textureFrom, x.textureTo, at.x), mix(y.textureFrom, y.textureTo, at.y)}};
    };
    const auto rim = [&](float turns) {
        const float angle = turns * 2 * std::numbers::pi_v<float>;
        const Vec2 hand{std::sin(angle), std::cos(angle)};
        // Dividing by the larger component pushes the hand from the circle out to the square's
        // edge: at an eighth of a turn both are about 0.71, which gives the corner (1, 1).
        return vertex(hand / std::max(std::abs(hand.x), std::abs(hand.y)));
    };
    constexpr float Eighth = 0.125f; // from the middle of a side to a corner
    // Stopping at each eighth puts a vertex on every corner passed, so no wedge cuts one off. A
    // share of 0.3 gives wedges ending at 0.125, 0.25 and 0.3; a share of 0 draws nothing.
    for (float from = 0; from < share; from += Eighth) {
        const Vertex wedge[] = {vertex({}), rim(from), rim(std::min(from + Eighth, share))};
        pen.list.addPolygon(frame.texture, Blend::Normal, wedge);
    }
}

} // namespace velmora::engine
