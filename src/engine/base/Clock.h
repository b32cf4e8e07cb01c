#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <functional>

namespace velmora::engine {

/// A moment in the device's time zone.
struct LocalTime {
    int year = 0;
    int month = 0; ///< 1 to 12
    int day = 0;   ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0; ///< 0 is Sunday
};

LocalTime toLocalTime(int64_t unixSeconds);
int64_t toUnixSeconds(const LocalTime& time);

/// The device's wall clock. Game code reads the date only here, so that a test can set it.
class Clock {
public:
    /// Unix time in whole seconds.
    int64_t now() const { return int64_t(preciseNow()); }
    double preciseNow() const;
    LocalTime localTime() const { return toLocalTime(now()); }

    /// Replaces the system clock by a source of Unix seconds.
    void setSource(std::function<double()> source) { _source = std::move(source); }

private:
    std::function<double()> _source;
};

inline Clock& wallClock() {
    return service<Clock>();
}

} // namespace velmora::engine
