#pragma once

#include "engine/base/Guard.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::test {

/// The far end of a connection, for tests that choose every byte themselves.
class RawSocket {
public:
    explicit RawSocket(int descriptor) : _descriptor(descriptor) {
        if (descriptor < 0) throw engine::Error("no socket");
    }
    RawSocket(RawSocket&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}
    ~RawSocket() { close(); }

    int descriptor() const { return _descriptor; }

    void send(std::string_view bytes) const { ::send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// What has arrived so far.
    std::string take() const {
        std::string bytes;
        std::array<char, 4096> chunk;
        for (ssize_t size = 0; (size = recv(_descriptor, chunk.data(), chunk.size(), MSG_DONTWAIT)) > 0;)
            bytes.append(chunk.data(), size);
        return bytes;
    }

    void close() {
        if (_descriptor >= 0) ::close(std::exchange(_descriptor, -1));
    }

    /// Closes the hard way, which the other end sees as an error.
    void reset() {
        const linger atOnce{1, 0};
        setsockopt(_descriptor, SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
        close();
    }

private:
    int _descriptor;
};

/// A connection to a loopback port, from another loopback address when `from` names one, such as "127.0.0.2".
inline RawSocket connectTo(uint16_t port, const char* from = nullptr) {
    RawSocket peer(socket(AF_INET, SOCK_STREAM, 0));
    if (from) {
        sockaddr_in local{.sin_family = AF_INET};
        if (inet_pton(AF_INET, from, &local.sin_addr) != 1 ||
            bind(peer.descriptor(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
            throw engine::Error("cannot bind to {}", from);
    }
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(peer.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw engine::Error("cannot connect to port {}", port);
    return peer;
}

/// Listens on a free loopback port. Throws `engine::Error` when the machine lacks that family.
class Listener {
public:
    explicit Listener(int family = AF_INET) : _socket(socket(family, SOCK_STREAM, 0)) {
        sockaddr_in v4{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        sockaddr_in6 v6{.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback};
        auto* address = family == AF_INET ? reinterpret_cast<sockaddr*>(&v4) : reinterpret_cast<sockaddr*>(&v6);
        socklen_t size = family == AF_INET ? sizeof v4 : sizeof v6;
        const int descriptor = _socket.descriptor();
        if (bind(descriptor, address, size) || listen(descriptor, SOMAXCONN) || getsockname(descriptor, address, &size))
            throw engine::Error("cannot listen on loopback");
        _port = ntohs(family == AF_INET ? v4.sin_port : v6.sin6_port);
    }

    uint16_t port() const { return _port; }

    RawSocket accept() const {
        RawSocket peer(::accept(_socket.descriptor(), nullptr, nullptr));
        const int yes = 1;
        setsockopt(peer.descriptor(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        return peer;
    }

private:
    RawSocket _socket;
    uint16_t _port = 0;
};

} // namespace velmora::test
