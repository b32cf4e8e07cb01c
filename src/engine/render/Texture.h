#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/ImageDecoder.h"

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
    /// How a twin's pixels follow from its origin's.
    using Effect = std::function<Bitmap(Bitmap)>;

    /// What the window keeps on the graphics side.
    struct Upload {
        virtual ~Upload() = default;
        /// False while a large picture goes up a few rows in each frame.
        virtual bool whole() const { return true; }
    };

    Texture(int width, int height, Source source) : _width(width), _height(height), _source(std::move(source)) {}
    /// A twin of `origin`, such as its grey one, made from the origin's pixels whenever the origin decodes them, so
    /// that a picture shown both ways is decoded once. Alone it decodes the origin's file again.
    Texture(Texture& origin, Effect effect)
        : Texture(origin.width(), origin.height(), [&origin, effect] { return effect(origin.source()()); }) {
        _origin = &origin;
        _effect = std::move(effect);
        origin._twins.push_back(this);
    }

    int width() const { return _width; }
    int height() const { return _height; }
    size_t bytes() const { return size_t(_width) * _height * sizeof(Color); }
    const Source& source() const { return _source; }

    bool loaded() const { return upload || _decoded; }
    /// Whether the graphics side has all of its pixels.
    bool uploaded() const { return upload && upload->whole(); }
    /// Starts making the pixels on another thread, unless they are there or on their way. The twins that lack theirs
    /// are made there too, from the same pixels, so that no frame copies them.
    void decodeAhead() {
        if (loaded() || _pending.valid() || awaitsOrigin()) return;
        std::vector<TwinPromise> twins;
        for (Texture* twin : _twins)
            if (!twin->loaded() && !twin->_pending.valid())
                twin->_pending = twins.emplace_back(twin->_effect, std::promise<Bitmap>()).second.get_future();
        _pending = std::async(std::launch::async, decodeOnThread, _source, imageDecoder(), std::move(twins));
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
        if (awaitsOrigin()) _origin->shareWithTwins();
        if (_pending.valid()) _decoded = _pending.get();
        if (!_decoded) _decoded = _source();
        shareWithTwins();
        return *std::exchange(_decoded, std::nullopt);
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

    /// Whether the origin's pixels are at hand or on their way, to be shared rather than decoded again.
    bool awaitsOrigin() const {
        return _origin && !loaded() && !_pending.valid() && (_origin->_decoded || _origin->_pending.valid());
    }

private:
    using TwinPromise = std::pair<Effect, std::promise<Bitmap>>;

    /// The pixels, and those of the twins from them, on a thread that ends with the decoding.
    static Bitmap decodeOnThread(const Source& source, const ImageDecoder* decoder, std::vector<TwinPromise> twins) {
        struct End {
            const ImageDecoder* decoder;
            ~End() {
                if (decoder) decoder->endThread();
            }
        } end{decoder};
        try {
            Bitmap pixels = source();
            for (auto& [effect, twin] : twins)
                try {
                    twin.set_value(effect(Bitmap(pixels)));
                } catch (...) {
                    twin.set_exception(std::current_exception());
                }
            return pixels;
        } catch (...) {
            for (auto& [effect, twin] : twins)
                twin.set_exception(std::current_exception());
            throw;
        }
    }

    /// Starts making the pixels of the twins that lack them from this one's, waiting for those on their way.
    void shareWithTwins() {
        if (_pending.valid()) _decoded = _pending.get();
        if (!_decoded) return;
        for (Texture* twin : _twins)
            if (!twin->loaded() && !twin->_pending.valid())
                twin->_pending = std::async(std::launch::async, twin->_effect, Bitmap(*_decoded));
    }

    int _width;
    int _height;
    Source _source;
    std::optional<Bitmap> _decoded;
    std::future<Bitmap> _pending;
    Texture* _origin = nullptr;
    Effect _effect;
    std::vector<Texture*> _twins;
};

} // namespace velmora::engine
