#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Bitmap.h"

#include <string>

namespace velmora::engine {

class Texture;

/// A named picture: a piece of a sheet, or a whole image file. Frames live as long as the game runs.
struct SpriteFrame {
    std::string name;
    Texture* texture = nullptr;
    PixelRect pixels; ///< where it lies in the texture
    Size size;        ///< in design units, with the margin that was trimmed away
    Rect content;     ///< where the pixels lie within `size`
    Insets slice;     ///< the borders that do not stretch, in design units

    bool sliced() const { return slice != Insets{}; }
};

} // namespace velmora::engine
