#pragma once

#include "engine/render/Bitmap.h"

#include <filesystem>
#include <memory>

namespace velmora::engine {

/// One font file.
class FontFace {
public:
    /// White pixels whose alpha is the letter, and where their top left lies from the pen, y up.
    struct Raster {
        Bitmap bitmap;
        int left = 0;
        int top = 0;
    };

    /// Throws naming the file.
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();

    bool has(char32_t letter) const;
    /// As a share of the font size.
    float advance(char32_t letter);
    Raster rasterise(char32_t letter, int pixelSize);

private:
    struct Handle;
    std::unique_ptr<Handle> _handle;
};

} // namespace velmora::engine
