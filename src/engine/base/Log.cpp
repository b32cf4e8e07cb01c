/*
 * Sends log lines to one process-wide sink, or to standard error while none is set.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace velmora::engine {
namespace {

LogSink& logSink() {
    static LogSink sink;
    return sink;
}

} // namespace

void setLogSink(LogSink sink) {
    logSink() = std::move(sink);
}

void writeLog(LogLevel level, std::string_view line) {
    if (logSink()) return logSink()(level, line);
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(line.size()), line.data());
}

} // namespace velmora::engine
