#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <span>
#include <vector>

namespace velmora::engine {

class Texture;

enum class Blend { Normal, Add };

struct Vertex {
    Vec2 position; ///< in the world
    Color color;
    Vec2 uv; ///< from the texture's top left, 0 to 1
};

/// One frame's triangles, gathered into as few draw calls as their order allows.
class DrawList {
public:
    struct Batch {
        Texture* texture; ///< null for plain colour
        Blend blend;
        Rect scissor;
        size_t firstVertex; ///< its indices count from here
        size_t vertexCount;
        size_t firstIndex;
        size_t indexCount;
    };

    /// `window` is all that the picture covers, the view and the bars beside or above it; the view when empty.
    void reset(Rect view, float pixelsPerUnit, Rect window = {});

    /// A convex polygon. What lies wholly outside the view or the clip is dropped.
    void addPolygon(Texture* texture, Blend blend, std::span<const Vertex> corners);
    /// The local rectangle `area`, showing the piece `uv` of the texture (whose origin is its top left).
    void addQuad(Texture* texture, Blend blend, const Transform& toWorld, const Rect& area, const Rect& uv,
                 Color color);

    /// Cuts all that follows to the world rectangle, or to the ellipse inside it.
    void pushClip(const Rect& area, bool round);
    /// Lets all that follows draw over the whole window, past the view and the clips before.
    void pushWindowClip() { _clips.push_back({_window}); }
    void popClip() { _clips.pop_back(); }
    bool inView(const Rect& area) const { return _clips.back().scissor.intersects(area); }

    float pixelsPerUnit() const { return _pixelsPerUnit; }
    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    const std::vector<Batch>& batches() const { return _batches; }
    /// The pictures of what was dropped for lying just outside the view or the clip, within a quarter of the view's
    /// size: what a scroll may soon show. A picture may be named more than once.
    const std::vector<Texture*>& nearTextures() const { return _near; }

private:
    struct Clip {
        Rect scissor;
        std::vector<Rect> ellipses;
    };

    void append(Texture* texture, Blend blend, std::span<const Vertex> corners);

    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Batch> _batches;
    std::vector<Clip> _clips;
    std::vector<Texture*> _near;
    Size _nearReach;
    Rect _window;
    float _pixelsPerUnit = 1;
};

} // namespace velmora::engine
