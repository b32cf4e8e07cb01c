#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::engine {

/// A TCP connection over IPv4 or IPv6. Only the name lookup in the constructor blocks.
class TcpClient {
public:
    /// Takes an IPv6 address when the host has one. A host that cannot be found never connects.
    TcpClient(const std::string& host, uint16_t port);
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;
    ~TcpClient();

    /// Starts connecting, also after a refusal, or looks whether that has succeeded.
    bool tryConnect();

    /// Sends at once what the socket takes, and keeps the rest in order for `flush`.
    void send(std::string_view bytes);
    void flush();

    /// Some of the bytes that have arrived; empty when there are none. Nothing once the connection has ended.
    std::optional<std::string> receive();

private:
    int _socket = -1;
    std::string _address; ///< a `sockaddr` of either family
    std::string _unsent;
};

} // namespace velmora::engine
