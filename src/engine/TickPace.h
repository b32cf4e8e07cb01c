#pragma once

#include <chrono>

namespace velmora::engine {

/// Keeps the game's fixed ticks, thirty a second, in step with the clock that the frames are drawn on: each frame runs
/// the ticks that have come due since the last one. After a longer stall (a window dragged, the machine asleep) the
/// game goes on from where it was instead of racing to catch up.
class TickPace {
public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr int TicksPerSecond = 30;
    static constexpr auto Tick = std::chrono::nanoseconds(std::chrono::seconds(1)) / TicksPerSecond;
    static constexpr int MostTicksPerFrame = 4;

    /// The first tick is due at `start`.
    explicit TickPace(Time start) : _due(start) {}

    /// The ticks that a frame begun at `now` runs.
    int ticksFor(Time now);
    /// When the tick after those is due: the loop waits until then.
    Time due() const { return _due; }

private:
    Time _due;
};

} // namespace velmora::engine
