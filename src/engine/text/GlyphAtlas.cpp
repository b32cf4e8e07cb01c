/*
 * Places each letter on the last page, left to right along a shelf, then on a new shelf below,
 * then on a new page. The bitmap is first padded, and thickened for an outline, then queued as a
 * patch of the page. The result tells where to draw it and which part of the texture to use.
 */
#include "engine/text/GlyphAtlas.h"

namespace velmora::engine {
namespace {

constexpr int PageSide = 1024;
constexpr Color NoInk = color::White.withAlpha(0);

/// The letter stamped at every offset within `radius`, with a clear pixel all round.
Bitmap widened(const Bitmap& letter, float radius, int margin) {
    Bitmap result(letter.width + 2 * margin, letter.height + 2 * margin, NoInk);
    for (int dy = 1 - margin; dy < margin; ++dy) {
        for (int dx = 1 - margin; dx < margin; ++dx) {
            // Full within the radius and fading over one pixel beyond: at radius 1.25, a distance
            // of 1 gives 255 and one of 2 gives 63.
            const int strength = int(255 * std::clamp(radius + 1 - float(std::hypot(dx, dy)), 0.f, 1.f));
            for (int y = 0; y < letter.height && strength > 0; ++y) {
                for (int x = 0; x < letter.width; ++x) {
                    // Thin strokes are never fully opaque, but their outline should be.
                    const int ink = std::min(255, letter.at(x, y).a * (radius > 0 ? 3 : 2) / 2);
                    uint8_t& alpha = result.at(x + margin + dx, y + margin + dy).a;
                    alpha = std::max(alpha, uint8_t(ink * strength / 255));
                }
            }
        }
    }
    return result;
}

} // namespace

Glyph GlyphAtlas::add(const FontFace::Raster& raster, float outline) {
    const int margin = int(std::ceil(outline)) + 1;
    Bitmap pixels = widened(raster.bitmap, outline, margin);
    const int width = pixels.width, height = pixels.height;
    // Tested on the raster, since the margin leaves `pixels` non-empty even for a blank letter.
    if (raster.bitmap.pixels.empty() || std::max(width, height) > PageSide) return {};

    // This comes before the page test, as a new shelf starts lower and may no longer fit.
    if (_x + width > PageSide) _x = 0, _shelfTop = _shelfBottom;
    if (_pages.empty() || _shelfTop + height > PageSide) {
        _pages.emplace_back(PageSide, PageSide, [] { return Bitmap(PageSide, PageSide, NoInk); });
        _x = _shelfTop = _shelfBottom = 0;
    }
    const int x = std::exchange(_x, _x + width);
    _shelfBottom = std::max(_shelfBottom, _shelfTop + height);
    _pages.back().patches.push_back({x, _shelfTop, std::move(pixels)});

    constexpr float Texel = 1.f / PageSide;
    // A deque keeps this address valid as pages are added at its end. The area starts at its lower
    // edge: top 10, margin 1 and padded height 14 give -3.
    return {&_pages.back(),
            {{raster.left - margin, raster.top + margin - height}, {width, height}},
            {Vec2{x, _shelfTop} * Texel, {float(width) * Texel, float(height) * Texel}}};
}

} // namespace velmora::engine
