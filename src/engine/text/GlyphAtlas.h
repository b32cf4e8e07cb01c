#pragma once

#include "engine/backend/FontFace.h"
#include "engine/render/Texture.h"
#include "engine/text/Fonts.h"

#include <deque>

namespace velmora::engine {

/// Packs rasterised letters onto shelves of shared textures.
class GlyphAtlas {
public:
    /// An `outline` above 0 widens the letter by so many pixels.
    Glyph add(const FontFace::Raster& raster, float outline);
    size_t pageCount() const { return _pages.size(); }

private:
    std::deque<Texture> _pages;
    int _x = 0;
    int _shelfTop = 0;
    int _shelfBottom = 0;
};

} // namespace velmora::engine
