#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Guard.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace velmora::engine {

// Readers of the values in layouts. Each throws on what it cannot read.

bool parseFlag(std::string_view text);
/// "#rrggbb" or "#rrggbbaa".
Color parseColor(std::string_view text);
/// "x,y", or one number for both.
Vec2 parsePair(std::string_view text);
/// "x,y", where each may be a share of `whole` with an offset: "50%,100%-20".
Vec2 parsePoint(std::string_view text, Size whole);
/// A pair of fractions, or a name such as "top-left".
Vec2 parseAnchor(std::string_view text);
/// The words between white space.
std::vector<std::string_view> splitWords(std::string_view text);

template <class T>
T parseChoice(std::string_view text, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, value] : choices)
        if (name == text) return value;
    throw Error("'{}' is not one of the choices", text);
}

} // namespace velmora::engine
