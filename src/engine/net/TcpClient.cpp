/*
 * Looks up a host and then works one non-blocking socket, which the caller has to poll.
 * `tryConnect` is repeated until it succeeds; after that, bytes the socket does not take wait in
 * `_unsent` and move only on a later `send` or `flush`.
 */
#include "engine/net/TcpClient.h"

#include "engine/base/Log.h"

#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::engine {
namespace {

constexpr size_t ReadSize = 16 * 1024;
/// A peer that leaves this much unread counts as gone.
constexpr size_t MaxUnsent = 16 * 1024 * 1024;

} // namespace

TcpClient::TcpClient(const std::string& host, uint16_t port) {
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found)) {
        logError("cannot look up {}: {}", host, gai_strerror(error));
        return;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    const addrinfo* chosen = found;
    for (const addrinfo* address = found; address && chosen->ai_family != AF_INET6; address = address->ai_next)
        if (address->ai_family == AF_INET6) chosen = address;

    // Copied, because the list that `chosen` points into is freed when the constructor returns.
    _address.assign(reinterpret_cast<const char*>(chosen->ai_addr), chosen->ai_addrlen);
    _socket = socket(chosen->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_socket < 0) {
        logError("cannot create a socket for {}", host);
        return;
    }
    const int yes = 1;
    // Small messages leave at once instead of waiting to be joined with later ones.
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

TcpClient::~TcpClient() {
    if (_socket >= 0) close(_socket);
}

bool TcpClient::tryConnect() {
    // An attempt still under way gives false. Once connected, another call may fail with
    // `EISCONN`, which counts as success.
    return connect(_socket, reinterpret_cast<const sockaddr*>(_address.data()), _address.size()) == 0 ||
           errno == EISCONN;
}

void TcpClient::send(std::string_view bytes) {
    _unsent += bytes;
    flush();
}

void TcpClient::flush() {
    if (_unsent.empty()) return;
    // Without `MSG_NOSIGNAL`, writing to a connection the peer has closed would raise SIGPIPE,
    // which by default ends the process.
    const ssize_t sent = ::send(_socket, _unsent.data(), _unsent.size(), MSG_NOSIGNAL);
    if (sent > 0) _unsent.erase(0, sent);
    if (_unsent.size() > MaxUnsent) {
        _unsent.clear();
        // The descriptor stays open for the destructor to close, and `receive` comes to the end of
        // the connection.
        shutdown(_socket, SHUT_RDWR);
    }
}

std::optional<std::string> TcpClient::receive() {
    std::array<char, ReadSize> bytes;
    const ssize_t size = recv(_socket, bytes.data(), bytes.size(), 0);
    if (size > 0) return std::string(bytes.data(), size);
    // No data yet is an empty string; a size of 0 means that the peer has finished sending, and
    // falls through to nothing.
    if (size < 0 && (errno == EAGAIN || errno == EINTR)) return std::string();
    return std::nullopt;
}

} // namespace velmora::engine
