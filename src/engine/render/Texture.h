#pragma once

#include "engine/render/Bitmap.h"

#include <functional>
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
    const Source& source() const { return _source; }

    bool loaded() const { return upload || _decoded; }
    /// Keeps pixels that were decoded ahead for the first drawing.
    void supply(Bitmap pixels) { _decoded = std::move(pixels); }
    Bitmap takePixels() { return _decoded ? *std::exchange(_decoded, std::nullopt) : _source(); }
    void release() {
        upload.reset();
        _decoded.reset();
    }

    std::unique_ptr<Upload> upload;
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
};

} // namespace velmora::engine
