/*
 * Advances a due time by whole ticks, so lateness carries over to the next frame unless a stall
 * resets it.
 */
#include "engine/TickPace.h"

namespace velmora::engine {

void TickPace::frame(Time now) {
    if (now > _due && now - _due >= LongestCatchUp) _due = now;
    _frameStart = now;
    _ticks = 0;
}

bool TickPace::tick(Time now) {
    // The budget applies only after a first tick, so a frame with a tick due makes at least one.
    if (_due > _frameStart || (_ticks > 0 && now - _frameStart >= TickBudget)) return false;
    _due += Tick;
    ++_ticks;
    return true;
}

} // namespace velmora::engine
