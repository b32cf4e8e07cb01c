#pragma once

#include <functional>

namespace velmora {

/// Fires at an interval of the time it is fed, at most once an update. What overshoots is dropped.
class Timer {
public:
    using Callback = std::function<void(int id)>;

    Timer(int id, double interval, Callback callback)
        : _ID(id), _IntervalTime(interval), _TickTime(interval), _CallBack(std::move(callback)) {}

    void SetEnable(bool enabled) { _IsEnable = enabled; }

    void Update(double seconds) {
        if (!_IsEnable || (_TickTime -= seconds) > 0) return;
        _CallBack(_ID);
        _TickTime = _IntervalTime;
    }

private:
    int _ID;
    double _IntervalTime;
    double _TickTime;
    Callback _CallBack;
    bool _IsEnable = false;
};

} // namespace velmora
