#pragma once

#include "engine/base/Clock.h"

#include <cmath>

namespace velmora {

/// The second of the device's clock at which a wait that the server reports ends.
inline int64_t deadlineAfter(int32_t millisecondsLeft) {
    return engine::wallClock().now() + int64_t(std::floor(millisecondsLeft / 1000.0));
}

} // namespace velmora
