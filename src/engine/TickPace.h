#pragma once

#include <chrono>

namespace velmora::engine {

/// Keeps the game's fixed ticks, thirty a second, in step with the clock that the frames are drawn on: each frame runs
/// all the ticks that have come due since the last one, so that a slow machine, down to a frame or two a second, still
/// keeps the server's time. Where more than `LongestCatchUp` is due, the game has stalled (a window dragged, the
/// machine asleep) or its ticks cost more than their time: it goes on from where it was with one tick instead of racing
/// to catch up, so that no frame runs more than `MostTicksPerFrame`.
class TickPace {
public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr int TicksPerSecond = 30;
    static constexpr auto Tick = std::chrono::nanoseconds(std::chrono::seconds(1)) / TicksPerSecond;
    /// Twice the frame of the slowest machine that is to keep time, at two frames a second: its frames come late by
    /// half as much again and are still caught up, while a stall of a second is not raced through.
    static constexpr auto LongestCatchUp = std::chrono::nanoseconds(std::chrono::seconds(1));
    static constexpr int MostTicksPerFrame = LongestCatchUp / Tick;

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
