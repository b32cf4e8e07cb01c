#pragma once

#include <filesystem>

namespace velmora::engine {

struct ImageHeader {
    int width = 0;
    int height = 0;
    float density = 1; ///< pixels per design unit
};

/// Reads no pixels. Throws naming the file unless it starts like a PNG or JPEG image of a sane size.
ImageHeader readImageHeader(const std::filesystem::path& file);

} // namespace velmora::engine
