#pragma once

#include "engine/base/Color.h"

#include <vector>

namespace velmora::engine {

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

/// A rectangle of pixels, counted from the top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Pixels in rows from the top, with straight alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Color fill = color::Clear)
        : width(width), height(height), pixels(size_t(width) * height, fill) {}

    Color& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    Color at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

} // namespace velmora::engine
