#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/ImageDecoder.h"

#include <filesystem>

namespace velmora::engine {

/// Safe on any thread. Both throw naming the file.
Bitmap decodeImage(const std::filesystem::path& file);
void writePng(const Bitmap& bitmap, const std::filesystem::path& file);
/// Frees what the image library keeps for the calling thread, such as its last error. A thread of our own that
/// decoded calls it before it ends, or that memory is lost with the thread.
void endDecodingThread();
/// `decodeImage` and `endDecodingThread` as the pictures' decoder, which the director installs.
const ImageDecoder& imageLibrary();

} // namespace velmora::engine
