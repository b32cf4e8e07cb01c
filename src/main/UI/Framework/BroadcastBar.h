#pragma once

#include "engine/base/Geometry.h"

#include <string_view>

namespace velmora {

inline constexpr std::string_view BroadcastBarName = "_broadcastBar";

/// Starts on the queue of broadcasts, unless one is showing. Each takes its turn whether or not the front screen lets
/// the bar be seen.
void showBroad();

/// Until the next broadcast starts.
void hideBroadcastBar();

/// Where the bar draws in the window while it shows a line; nothing while it does not.
engine::Rect broadcastArea();

} // namespace velmora
