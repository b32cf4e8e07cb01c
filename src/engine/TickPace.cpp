#include "engine/TickPace.h"

#include <algorithm>

namespace velmora::engine {

int TickPace::ticksFor(Time now) {
    _due = std::max(_due, now - (MostTicksPerFrame - 1) * Tick);
    int ticks = 0;
    for (; _due <= now; _due += Tick)
        ++ticks;
    return ticks;
}

} // namespace velmora::engine
