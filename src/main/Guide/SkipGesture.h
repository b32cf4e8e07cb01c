#pragma once

#include <cstdint>
#include <deque>

// The hidden gesture that offers to skip the tutorial: hold the top-left corner for 3 s, release, then tap it ten
// more times within 3 s.

namespace velmora::guide {

class SkipGesture {
public:
    enum Kind { Began, Ended };
    static constexpr size_t Events = 22;
    static constexpr float Corner = 200;

    /// One touch event at (x, y), with the origin at the bottom left, at a clock in whole seconds. True when it
    /// completes the gesture, which then goes on counting.
    bool touch(Kind kind, float x, float y, float screenHeight, int64_t seconds);

private:
    struct Event {
        Kind kind;
        int64_t seconds;
    };
    std::deque<Event> _events;
};

} // namespace velmora::guide
