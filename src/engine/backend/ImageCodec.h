#pragma once

#include "engine/render/Bitmap.h"

#include <filesystem>

namespace velmora::engine {

/// Safe on any thread. Both throw naming the file.
Bitmap decodeImage(const std::filesystem::path& file);
void writePng(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace velmora::engine
