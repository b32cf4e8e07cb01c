#pragma once

namespace velmora {

/// Starts on the queue of broadcasts, unless one is showing. Each takes its turn whether or not the front screen lets
/// the bar be seen.
void showBroad();

/// Until the next broadcast starts.
void hideBroadcastBar();

} // namespace velmora
