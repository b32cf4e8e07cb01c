#pragma once

#include "engine/base/Service.h"
#include "engine/render/Bitmap.h"

#include <atomic>
#include <filesystem>

namespace velmora::engine {

/// What reads pictures from their files, on any thread. The pictures have no library of their own for it: the
/// director installs the backend's as it starts, and `Images` reads its files with the one installed.
class ImageDecoder {
public:
    /// Throws naming the file.
    virtual Bitmap decode(const std::filesystem::path& file) const = 0;
    /// Frees what it keeps for the calling thread: a thread of our own that decoded calls it before it ends.
    virtual void endThread() const = 0;

protected:
    ~ImageDecoder() = default;
};

/// Where the decoder is installed. `Images` makes it before any picture, so that it outlives the threads that decode.
inline std::atomic<const ImageDecoder*>& installedImageDecoder() {
    return service<std::atomic<const ImageDecoder*>>();
}

inline void installImageDecoder(const ImageDecoder& decoder) {
    installedImageDecoder() = &decoder;
}

/// Null until one is installed.
inline const ImageDecoder* imageDecoder() {
    return installedImageDecoder();
}

} // namespace velmora::engine
