#pragma once

#include <functional>
#include <string_view>

#include <fmt/format.h>

namespace velmora::engine {

enum class LogLevel { Info, Error };

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

/// Redirects the log of the whole process. An empty sink restores standard error.
void setLogSink(LogSink sink);

void writeLog(LogLevel level, std::string_view line);

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

} // namespace velmora::engine
