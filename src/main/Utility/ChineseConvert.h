#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// The interface text under a key, in simplified Chinese; empty for a key without one.
std::string ChineseConvert(std::string_view key);

} // namespace velmora
