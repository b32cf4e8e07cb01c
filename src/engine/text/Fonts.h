#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Service.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace velmora::engine {

class Texture;

/// Stands for a defined font; 0 is the first one defined, which texts use unless they name another.
using FontId = uint8_t;

/// A rasterised letter. The area is in pixels from the pen on the baseline, y up.
struct Glyph {
    Texture* texture = nullptr; ///< null for a blank
    Rect area;
    Rect uv;
};

/// The fonts by name, their metrics, and the atlas of rasterised letters.
class Fonts {
public:
    Fonts();
    ~Fonts();

    void define(std::string name, const std::filesystem::path& file);
    /// Supplies the letters that a font lacks.
    void addFallback(const std::filesystem::path& file);
    /// Throws for a name that was not defined.
    FontId id(std::string_view name) const;

    /// How far a letter moves the pen, as a share of the font size. It does not depend on the window, so neither does
    /// any layout.
    float advance(FontId font, char32_t letter);
    /// With an `outline` above 0, the letter widened by so many pixels.
    const Glyph& glyph(FontId font, char32_t letter, int pixelSize, float outline);

    /// Empties the atlas when it has grown large, as after the window was resized. Call it between frames.
    void trim();

    /// The letters asked for so far that no font has.
    const std::set<char32_t>& missingLetters() const;

private:
    struct Store;
    std::unique_ptr<Store> _store;
};

inline Fonts& fonts() {
    return service<Fonts>();
}

} // namespace velmora::engine
