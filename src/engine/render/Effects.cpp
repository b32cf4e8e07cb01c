#include "engine/render/Effects.h"

namespace velmora::engine {
namespace {

/// The alpha at a point of the frame's full size, given as shares from its lower left.
uint8_t alphaAt(const SpriteFrame& frame, const Bitmap& sheet, Vec2 share) {
    const Rect& content = frame.content;
    const float x = (share.x * frame.size.width - content.left()) / content.size.width;
    const float y = (content.top() - share.y * frame.size.height) / content.size.height;
    if (x < 0 || x >= 1 || y < 0 || y >= 1) return 0;
    const PixelRect& at = frame.pixels;
    return sheet.at(at.x + int(x * float(at.width)), at.y + int(y * float(at.height))).a;
}

} // namespace

Bitmap grayed(Bitmap bitmap) {
    // The weights add up to a half: what is greyed out is also dimmed.
    for (Color& pixel : bitmap.pixels)
        pixel.r = pixel.g = pixel.b = uint8_t((1126 * pixel.r + 3152 * pixel.g + 722 * pixel.b) / 10000);
    return bitmap;
}

Texture::Source maskedSource(const SpriteFrame& frame, const SpriteFrame& mask) {
    return [&frame, &mask] {
        const Bitmap colors = frame.texture->source()(), alphas = mask.texture->source()();
        const Rect& content = frame.content;
        Bitmap result(frame.pixels.width, frame.pixels.height);
        for (int y = 0; y < result.height; ++y) {
            for (int x = 0; x < result.width; ++x) {
                const Vec2 share{(content.left() + (x + 0.5) / result.width * content.size.width) / frame.size.width,
                                 (content.top() - (y + 0.5) / result.height * content.size.height) / frame.size.height};
                result.at(x, y) = colors.at(frame.pixels.x + x, frame.pixels.y + y) *
                                  color::White.withAlpha(alphaAt(mask, alphas, share));
            }
        }
        return result;
    };
}

} // namespace velmora::engine
