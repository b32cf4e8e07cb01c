#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace velmora::server {

class World;

/// The login, game and map ports. Moves bytes between their sockets and the world's peers.
class TcpHost {
public:
    /// Listens on `firstPort` and the two above it, or on free ports for 0, and notes them in `World::ports`.
    TcpHost(World& world, uint16_t firstPort);
    ~TcpHost();

    /// Throws `engine::Error` when a port is taken.
    void listen();
    void stopListening();
    /// False from `stopListening` until `listen`.
    bool listening() const;

    void poll(std::chrono::milliseconds patience);

private:
    class Sockets;
    std::unique_ptr<Sockets> _sockets;
};

} // namespace velmora::server
