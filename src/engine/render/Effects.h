#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace velmora::engine {

/// The pixels in shades of grey.
Bitmap grayed(Bitmap bitmap);

/// The pixels of one frame, with the alpha of `mask` stretched over the frame's full size.
Texture::Source maskedSource(const SpriteFrame& frame, const SpriteFrame& mask);

} // namespace velmora::engine
