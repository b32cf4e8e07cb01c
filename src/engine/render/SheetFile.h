#pragma once

#include "engine/render/SpriteFrame.h"

#include <string_view>
#include <vector>

namespace velmora::engine {

/// The frames of a frame list whose image is `texture`. Throws naming the file and the line.
std::vector<SpriteFrame> parseSheet(std::string_view file, std::string_view xml, Texture& texture);

} // namespace velmora::engine
