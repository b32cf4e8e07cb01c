#include "engine/TickPace.h"

namespace velmora::engine {

int TickPace::ticksFor(Time now) {
    if (now < _due) return 0;
    if (now - _due >= LongestCatchUp) _due = now;
    const auto ticks = int((now - _due) / Tick) + 1;
    _due += ticks * Tick;
    return ticks;
}

} // namespace velmora::engine
