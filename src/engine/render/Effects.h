#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace velmora::engine {

/// The whole of a texture in shades of grey.
Texture::Source graySource(const Texture& texture);

/// The pixels of one frame, with the alpha of `mask` stretched over the frame's full size.
Texture::Source maskedSource(const SpriteFrame& frame, const SpriteFrame& mask);

} // namespace velmora::engine
