#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace velmora::engine {

/// The value `share` of the way from one to another; exactly `to` at 1.
template <class T>
T mix(T from, T to, float share) {
    return share == 1 ? to : from + (to - from) * share;
}

inline uint8_t mix(uint8_t from, uint8_t to, float share) {
    return uint8_t(std::clamp(mix<float>(from, to, share) + 0.5f, 0.f, 255.f));
}

inline Color mix(Color from, Color to, float share) {
    return {mix(from.r, to.r, share), mix(from.g, to.g, share), mix(from.b, to.b, share), mix(from.a, to.a, share)};
}

} // namespace velmora::engine
