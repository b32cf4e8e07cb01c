#pragma once

#include <string>
#include <string_view>

namespace velmora::engine::utf8 {

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view letters);

/// The number of characters.
size_t length(std::string_view text);

} // namespace velmora::engine::utf8
