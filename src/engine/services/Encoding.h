#pragma once

#include <string>
#include <string_view>

namespace velmora::engine {

/// The standard alphabet, with "+" and "/", padded with "=".
std::string base64(std::string_view bytes);

/// Escapes everything but letters, digits and "-._~", for a value in an address.
std::string percentEncode(std::string_view text);

/// The SHA-256 digest as 64 lower-case hexadecimal digits.
std::string sha256(std::string_view bytes);

} // namespace velmora::engine
