#pragma once

#include "engine/base/Guard.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace velmora::engine {

/// The pieces between separators, empty ones included.
inline std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

/// Throws unless the whole text, apart from leading spaces, is one finite number.
template <class T>
T parseNumber(std::string_view text) {
    const char* end = text.data() + text.size();
    T value{};
    const auto result = std::from_chars(text.data() + std::min(text.find_first_not_of(" +"), text.size()), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(double(value)))
        throw Error("'{}' is not a number", text);
    return value;
}

/// Exactly `N` numbers with commas between them.
template <class T, size_t N>
std::array<T, N> parseNumbers(std::string_view text) {
    const auto pieces = splitAt(text, ',');
    if (pieces.size() != N) throw Error("'{}' should be {} numbers", text, N);
    std::array<T, N> values;
    for (size_t i = 0; i < N; ++i)
        values[i] = parseNumber<T>(pieces[i]);
    return values;
}

} // namespace velmora::engine
