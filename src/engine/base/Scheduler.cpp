/*
 * Keeps scheduled calls in one list and runs the due ones as game time advances. The scheduling
 * methods all go through add(), which returns a weak handle, so a handle does not keep its entry
 * alive. Cancelling an entry or losing its owner only makes it inactive; update() drops it from
 * the list at the end of its pass.
 */
#include "engine/base/Scheduler.h"

#include "engine/base/Guard.h"

#include <cmath>

namespace velmora::engine {
namespace {

/// Nine ticks of 1/30 s must count as 0.3 s whatever the rounding.
constexpr double Tolerance = 1e-5;

} // namespace

struct TimerHandle::Entry {
    Scheduler::FrameCallback callback;
    Lifetime owner;
    double interval = 0;
    bool repeats = false;
    double elapsed = 0;
    bool paused = false;
    bool cancelled = false;

    bool active() const { return !cancelled && owner.alive(); }
};

void TimerHandle::cancel() {
    if (auto entry = _entry.lock()) entry->cancelled = true;
}

bool TimerHandle::active() const {
    auto entry = _entry.lock();
    return entry && entry->active();
}

TimerHandle Scheduler::nextFrame(Lifetime owner, Callback callback) {
    return after(0, std::move(owner), std::move(callback));
}

TimerHandle Scheduler::after(double seconds, Lifetime owner, Callback callback) {
    return add(seconds, false, std::move(owner), [callback = std::move(callback)](float) { callback(); });
}

TimerHandle Scheduler::every(double seconds, Lifetime owner, Callback callback) {
    return add(seconds, true, std::move(owner), [callback = std::move(callback)](float) { callback(); });
}

TimerHandle Scheduler::eachFrame(Lifetime owner, FrameCallback callback) {
    return add(0, true, std::move(owner), std::move(callback));
}

TimerHandle Scheduler::add(double interval, bool repeats, Lifetime owner, FrameCallback callback) {
    return TimerHandle(_entries.emplace_back(std::make_shared<TimerHandle::Entry>(
        TimerHandle::Entry{std::move(callback), std::move(owner), interval, repeats})));
}

void Scheduler::update(double seconds) {
    _time += seconds;
    // The count is fixed first, so a call added by a callback waits for the next update. Such an
    // addition may reallocate the list, but `entry` refers to the heap object and stays valid.
    for (size_t i = 0, count = _entries.size(); i < count; ++i) {
        auto& entry = *_entries[i];
        if (!entry.active() || entry.paused) continue;
        entry.elapsed += seconds;
        if (entry.elapsed + Tolerance < entry.interval) continue;
        // Time past the interval carries over, but missed runs do not: at interval 0.3 and elapsed
        // 0.75, one call runs and 0.15 remains. Zero is split off because fmod by zero gives NaN.
        entry.elapsed = entry.interval > 0 ? std::fmod(entry.elapsed - entry.interval, entry.interval) : 0;
        // Set before the call, so that a repeating callback's own cancel() is not overwritten.
        entry.cancelled = !entry.repeats;
        guarded(entry.callback, float(seconds));
    }
    // Dropping a callback may schedule another from a destructor, so the list is settled before any is dropped.
    std::vector<std::shared_ptr<TimerHandle::Entry>> ended;
    for (auto& entry : _entries)
        if (!entry->active()) ended.push_back(std::move(entry));
    std::erase(_entries, nullptr);
}

} // namespace velmora::engine
