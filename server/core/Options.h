#pragma once

#include "engine/base/Log.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace velmora::server {

struct Options {
    /// Holds the database and an optional settings.ini. Without one, nothing outlives the server.
    std::filesystem::path home;
    /// The HTTP port; login, game and map take the three above it. 0 picks free ports for all.
    uint16_t port = 0;
    /// Unix seconds; the system clock by default.
    std::function<double()> clock;
    /// Hashes passwords at the lowest cost, which is only good enough for tests.
    bool cheapHashing = false;
    /// Hash passwords away from the thread that serves requests. 0 hashes within `Server::poll`, which keeps a client
    /// on stepped time in step with the server, and is bearable only with cheap hashing.
    int hashingThreads = 2;
    /// The process's log by default.
    engine::LogSink log;
    /// "tw" sends the server's own words in traditional script; empty takes the edition of the settings.
    std::string edition;
    /// Of `World::rng`; 0 picks one at random.
    uint64_t seed = 0;
};

} // namespace velmora::server
