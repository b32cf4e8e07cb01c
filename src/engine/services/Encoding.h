#pragma once

#include <string>
#include <string_view>

namespace velmora::engine {

/// The standard alphabet, with "+" and "/", padded with "=".
std::string base64(std::string_view bytes);

/// Escapes everything but letters, digits and "-._~", for a value in an address.
std::string percentEncode(std::string_view text);

} // namespace velmora::engine
