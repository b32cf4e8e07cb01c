#include "main/Utility/TimerManager.h"

namespace velmora {

std::optional<int> TimerManager::AddTimer(double interval, Timer::Callback callback) {
    if (!callback) return std::nullopt;
    const int id = ++_CurrentTimerID;
    _AllTimerTable[id] = std::make_shared<Timer>(id, interval, std::move(callback));
    _AllTimerTable[id]->SetEnable(true);
    return id;
}

void TimerManager::Update(double seconds) {
    // A copy, because callbacks may add and remove timers.
    for (const auto& [id, timer] : std::map(_AllTimerTable))
        if (_AllTimerTable.contains(id)) timer->Update(seconds);
}

} // namespace velmora
