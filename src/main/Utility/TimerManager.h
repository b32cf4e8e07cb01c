#pragma once

#include "main/Utility/Timer.h"

#include <map>
#include <memory>
#include <optional>

namespace velmora {

/// Interval timers on a time of the caller's own. For game time there is the engine's scheduler.
class TimerManager {
public:
    /// The new timer's id, or none for an empty callback.
    std::optional<int> AddTimer(double interval, Timer::Callback callback);
    /// Also from inside a callback.
    void RemoveTimer(int id) { _AllTimerTable.erase(id); }
    /// A callback's exception reaches the caller.
    void Update(double seconds);

private:
    std::map<int, std::shared_ptr<Timer>> _AllTimerTable;
    int _CurrentTimerID = 0;
};

} // namespace velmora
