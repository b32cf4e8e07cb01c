#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

namespace velmora::engine {

/// A failed lookup or a broken file. The message names what was missing or wrong.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::vformat(format, fmt::make_format_args(args...))) {}
};

using FailureHandler = std::function<void(const std::string& message)>;

/// Sets who presents failures in this run. Without a handler they go to the log.
void setFailureHandler(FailureHandler handler);

/// Sets who is told of every failure besides the handler, across runs. Tests and the driver fail through this.
void setFailureObserver(FailureHandler observer);

/// Reports a failure that the game survives.
void reportFailure(const std::string& message);

/// Runs a callback so that an exception is reported and the game goes on. Returns whether it ran to its end.
template <class F, class... Args>
bool guarded(F&& function, Args&&... args) {
    try {
        std::forward<F>(function)(std::forward<Args>(args)...);
        return true;
    } catch (const std::exception& error) {
        reportFailure(error.what());
        return false;
    }
}

} // namespace velmora::engine
