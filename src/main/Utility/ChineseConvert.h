#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// The interface text under a key, in simplified Chinese; empty for a key without one.
std::string ChineseConvert(std::string_view key);
/// A word of the values of an equipment piece, from 1; entry 8 follows a star count.
std::string_view ChineseEquip(int entry);

} // namespace velmora
