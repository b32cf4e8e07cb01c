/*
 * Reads single letters from a font through SDL_ttf: whether it has them, how far they advance and
 * what they look like. One `TTF_Font` serves all of this and is switched between sizes by
 * `Handle::at`, so measuring and rasterising have to ask for their size before each use. Pictures
 * are white, with the letter's coverage in the alpha channel.
 */
#include "engine/backend/FontFace.h"

#include "engine/backend/Surface.h"
#include "engine/base/Guard.h"

#include <SDL_ttf.h>

namespace velmora::engine {
namespace {

/// Metrics are whole pixels, so they are taken at a size where that rounds little away.
constexpr int MeasuringSize = 200;

// Rows are `pitch` bytes apart, which can be more than the width needs. The pixels must be 32 bits
// wide.
uint8_t alphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + ptrdiff_t(y) * surface.pitch;
    return uint8_t(reinterpret_cast<const uint32_t*>(row)[x] >> surface.format->Ashift);
}

PixelRect inkOf(const SDL_Surface& surface) {
    // The edges start out crossed, so a surface without ink leaves `right` at 0 and gives an empty
    // rectangle. Ink in columns 3 to 7 gives left 3, right 8 and width 5.
    int left = surface.w, top = surface.h, right = 0, bottom = 0;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alphaAt(surface, x, y) == 0) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = y + 1;
        }
    }
    return right > left ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
}

} // namespace

struct FontFace::Handle {
    TTF_Font* font = nullptr;
    int size = MeasuringSize;

    // SDL_ttf counts these calls, so each handle pairs its own with one `TTF_Quit`. The font has
    // to be closed before that.
    Handle() { TTF_Init(); }
    ~Handle() {
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }

    TTF_Font* at(int pixelSize) {
        // Setting a size throws away the glyphs SDL_ttf has cached, so it is done only on a
        // change.
        if (std::exchange(size, pixelSize) != pixelSize) TTF_SetFontSize(font, pixelSize);
        return font;
    }
};

FontFace::FontFace(const std::filesystem::path& file) : _handle(std::make_unique<Handle>()) {
    _handle->font = TTF_OpenFont(file.c_str(), MeasuringSize);
    if (!_handle->font) throw Error("the font {} cannot be opened: {}", file.string(), TTF_GetError());
    TTF_SetFontHinting(_handle->font, TTF_HINTING_NONE);
}

FontFace::~FontFace() = default;

bool FontFace::has(char32_t letter) const {
    return TTF_GlyphIsProvided32(_handle->font, letter) != 0;
}

float FontFace::advance(char32_t letter) {
    int advance = 0;
    TTF_GlyphMetrics32(_handle->at(MeasuringSize), letter, nullptr, nullptr, nullptr, nullptr, &advance);
    // A share of the font size: 110 pixels at size 200 gives 0.55, to be multiplied by the size in
    // use.
    return float(advance) / MeasuringSize;
}

FontFace::Raster FontFace::rasterise(char32_t letter, int pixelSize) {
    TTF_Font* font = _handle->at(pixelSize);
    const Surface line = ownSurface(TTF_RenderGlyph32_Blended(font, letter, {255, 255, 255, 255}));
    // A letter that cannot be rendered gives an empty raster instead of an error.
    if (!line) return {};
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, letter, &left, nullptr, nullptr, &top, nullptr);

    // The offsets run from the pen position and the baseline to the ink. With an ascent of 30, a
    // glyph top of 22 and ink from row 8, the ink's top lies 30 - 8 = 22 above the baseline. A
    // letter with left -2 has its surface start 2 pixels before the pen, so ink in column 0 gives
    // -2.
    const PixelRect ink = inkOf(*line);
    // The surface is one line of text, widened where the letter reaches out of it.
    Raster raster{{ink.width, ink.height}, ink.x + std::min(left, 0), std::max(TTF_FontAscent(font), top) - ink.y};
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            raster.bitmap.at(x, y) = color::White.withAlpha(alphaAt(*line, ink.x + x, ink.y + y));
    return raster;
}

} // namespace velmora::engine
