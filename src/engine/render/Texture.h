#pragma once

#include "engine/backend/ImageCodec.h"
#include "engine/render/Bitmap.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace velmora::engine {

/// An image that can be drawn. It takes memory only from its first drawing until `release`, and can always make its
/// pixels again, so releasing one that is still in use costs time but is never wrong.
class Texture {
public:
    using Source = std::function<Bitmap()>;

    /// What the window keeps on the graphics side.
    struct Upload {
        virtual ~Upload() = default;
    };

    Texture(int width, int height, Source source) : _width(width), _height(height), _source(std::move(source)) {}

    int width() const { return _width; }
    int height() const { return _height; }
    size_t bytes() const { return size_t(_width) * _height * sizeof(Color); }
    const Source& source() const { return _source; }

    bool loaded() const { return upload || _decoded; }
    /// Starts making the pixels on another thread, unless they are there or on their way.
    void decodeAhead() {
        if (loaded() || _pending.valid()) return;
        _pending = std::async(std::launch::async, [source = _source] {
            struct End {
                ~End() { endDecodingThread(); }
            } end;
            return source();
        });
    }
    /// Whether pixels decoded ahead are still on their way.
    bool decoding() const {
        return _pending.valid() && _pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
    /// Keeps pixels that were decoded ahead for the first drawing. Throws what their decoding threw.
    void settle() {
        if (_pending.valid() && !decoding()) _decoded = _pending.get();
    }
    /// Pixels decoded ahead, waiting for those still on their way rather than decoding them again.
    Bitmap takePixels() {
        if (_pending.valid()) return _pending.get();
        return _decoded ? *std::exchange(_decoded, std::nullopt) : _source();
    }
    /// Pixels on their way are still delivered, since their thread cannot be stopped.
    void release() {
        upload.reset();
        _decoded.reset();
    }

    std::unique_ptr<Upload> upload;
    /// Set by `Images::noteShown`; 0 for one that was never shown.
    uint64_t shownOnFrame = 0;
    /// Small pieces to put into the upload before the next drawing; this is how the glyph atlas grows.
    struct Patch {
        int x, y;
        Bitmap pixels;
    };
    std::vector<Patch> patches;

private:
    int _width;
    int _height;
    Source _source;
    std::optional<Bitmap> _decoded;
    std::future<Bitmap> _pending;
};

} // namespace velmora::engine
