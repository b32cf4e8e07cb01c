#pragma once

#include "engine/net/TcpClient.h"
#include "main/GameEvent/NetEvents.h"

namespace velmora {

/// One connection, polled on game time. It reports through the `SocketTCP_EVENT_...` events, whose listeners may
/// destroy it. Once it has failed or been lost it never connects again.
class SocketTCP {
public:
    static constexpr double SOCKET_TICK_TIME = 0.1;
    static constexpr double SOCKET_CONNECT_FAIL_TIMEOUT = 3;
    static constexpr double SOCKET_DATA_TICK_TIME = 0.05;

    /// Starts connecting. The first event comes from a later poll.
    SocketTCP(Connection name, const std::string& host, uint16_t port);
    SocketTCP(const SocketTCP&) = delete;
    SocketTCP& operator=(const SocketTCP&) = delete;

    bool isConnected() const { return _isConnected; }
    bool isConnecting() const { return _tcp && !_isConnected; }

    /// Bytes sent while it is not connected are lost.
    void send(std::string_view bytes);

    /// Ends the connection and reports that as a loss.
    void disconnect();

private:
    void pollConnect();
    void pollData();
    void close();

    Connection _name;
    std::optional<engine::TcpClient> _tcp;
    bool _isConnected = false;
    double _waitConnect = 0;
    engine::Scope _polling;
};

} // namespace velmora
