#pragma once

#include <chrono>

namespace velmora::engine {

/// Keeps the game's fixed ticks, thirty a second, in step with the clock that the frames are drawn on: each frame runs
/// the ticks that have come due since the last one, so that a slow machine, down to a frame or two a second, still
/// keeps the server's time. Where more than `LongestCatchUp` is due, the game has stalled (a window dragged, the
/// machine asleep) or its ticks cost more than their time: it goes on from where it was instead of racing to catch up.
/// A frame whose ticks have taken `TickBudget` leaves the rest to the next, so that ticks dearer than their time still
/// let the frames come.
class TickPace {
public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr int TicksPerSecond = 30;
    static constexpr auto Tick = std::chrono::nanoseconds(std::chrono::seconds(1)) / TicksPerSecond;
    /// Twice the frame of the slowest machine that is to keep time, at two frames a second: its frames come late by
    /// half as much again and are still caught up, while a stall of a second is not raced through.
    static constexpr auto LongestCatchUp = std::chrono::nanoseconds(std::chrono::seconds(1));
    /// A machine too slow for the ticks still draws some four frames a second, and answers a touch as often.
    static constexpr auto TickBudget = std::chrono::nanoseconds(std::chrono::milliseconds(250));

    /// The first tick is due at `start`.
    explicit TickPace(Time start) : _due(start) {}

    /// A frame begins at `now`.
    void frame(Time now);
    /// Whether the frame runs another tick, at `now`, after those it has run.
    bool tick(Time now);
    /// When the next tick is due: the loop waits until then.
    Time due() const { return _due; }

private:
    Time _due;
    Time _frameStart = Time::min();
    int _ticks = 0;
};

} // namespace velmora::engine
