#pragma once

#include "server/core/Options.h"

#include <vector>

namespace velmora::test {

/// A development server's surroundings in a test: a clock that stands still, a fixed seed and a log to look into.
struct TestServer {
    /// Without a home the database stays in memory.
    server::Options options(std::filesystem::path home = {}) {
        return {.home = std::move(home),
                .clock = [this] { return time; },
                .cheapHashing = true,
                .hashingThreads = 0,
                .log = [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); },
                .seed = 1};
    }

    double time = 1'767'268'800; ///< noon of 1 January 2026, UTC
    std::vector<std::string> log;
};

} // namespace velmora::test
