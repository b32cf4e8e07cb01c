#pragma once

#include "server/core/Options.h"

#include <chrono>
#include <memory>
#include <string>

namespace velmora::server {

class World;

/// The development server: HTTP files, login, game and map, all on loopback. Only HTTP is served between polls.
class Server {
public:
    /// Listens when it returns. Throws `engine::Error` when a port is taken or the home cannot be used.
    explicit Server(Options options);
    ~Server();

    /// Answers what has arrived, after waiting at most `patience` for something to arrive.
    void poll(std::chrono::milliseconds patience = {});

    /// Runs one console line and gives its answer. Throws `engine::Error` for a line that cannot be carried out.
    std::string command(std::string_view line);

    /// Whether it accepts connections: not between the console's `offline` and `online`.
    bool online() const;

    uint16_t httpPort() const;
    uint16_t loginPort() const;
    /// "http://127.0.0.1:PORT"
    std::string endpoint() const;

    World& world();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace velmora::server
