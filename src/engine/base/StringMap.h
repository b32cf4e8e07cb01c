#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace velmora::engine {

struct StringHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A hash map that can be searched with a `string_view`.
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

} // namespace velmora::engine
