/*
 * Converts between Unix seconds and the device's local calendar, and supplies the clock's time
 * from a replaceable source or else the system clock.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>

namespace velmora::engine {

LocalTime toLocalTime(int64_t unixSeconds) {
    const std::time_t time = unixSeconds;
    std::tm parts{};
    localtime_r(&time, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
            parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

int64_t toUnixSeconds(const LocalTime& time) {
    // The weekday is not passed on, since mktime ignores it. Out-of-range fields carry over: 32
    // January becomes 1 February. With tm_isdst at -1, the library works out whether summer time
    // applies.
    std::tm parts{.tm_sec = time.second,
                  .tm_min = time.minute,
                  .tm_hour = time.hour,
                  .tm_mday = time.day,
                  .tm_mon = time.month - 1,
                  .tm_year = time.year - 1900,
                  .tm_isdst = -1};
    return std::mktime(&parts);
}

double Clock::preciseNow() const {
    if (_source) return _source();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace velmora::engine
