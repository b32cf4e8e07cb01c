#pragma once

#include "engine/base/Lifetime.h"
#include "engine/base/Service.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmora::engine {

/// Refers to a scheduled call. Dropping it does not cancel the call.
class TimerHandle {
public:
    TimerHandle() = default;

    /// Safe at any time, also from inside the call itself.
    void cancel();
    bool active() const;

private:
    friend class Scheduler;
    struct Entry;
    explicit TimerHandle(std::weak_ptr<Entry> entry) : _entry(std::move(entry)) {}

    std::weak_ptr<Entry> _entry;
};

/// Runs calls on game time, in the order they were scheduled, each under the guard. A call ends with its owner, and
/// one scheduled from inside another never runs in the same frame.
class Scheduler {
public:
    using FrameCallback = std::function<void(float seconds)>;

    TimerHandle nextFrame(Lifetime owner, Callback callback);
    TimerHandle after(double seconds, Lifetime owner, Callback callback);
    /// First runs after one interval, and at most once a frame.
    TimerHandle every(double seconds, Lifetime owner, Callback callback);
    TimerHandle eachFrame(Lifetime owner, FrameCallback callback);

    /// Advances game time and runs what is due.
    void update(double seconds);

    /// Seconds of game time since the launch.
    double time() const { return _time; }

private:
    TimerHandle add(double interval, bool repeats, Lifetime owner, FrameCallback callback);

    std::vector<std::shared_ptr<TimerHandle::Entry>> _entries;
    double _time = 0;
};

inline Scheduler& scheduler() {
    return service<Scheduler>();
}

} // namespace velmora::engine
