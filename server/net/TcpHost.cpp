#include "server/net/TcpHost.h"

#include "server/core/Peers.h"
#include "server/core/World.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <poll.h>
#include <sys/resource.h>

namespace velmora::server {
namespace {

using asio::ip::tcp;

/// Descriptors kept for the HTTP server, the database and the rest, when the process's limit caps the connections.
constexpr rlim_t SpareDescriptors = 1200;
/// Each poll takes at most this from a peer, so that none can starve the others.
constexpr size_t ReadSize = 16 * 1024;
/// A peer that leaves this much unread is dropped.
constexpr size_t MaxBacklog = 4 * 1024 * 1024;

} // namespace

/// Every socket is non-blocking and tried in turn: after a poll, all that had arrived has been answered, which is
/// what lets a client in the same process run on stepped time.
class TcpHost::Sockets {
public:
    explicit Sockets(World& world) : _world(world) {
        const SettingsSection& settings = world.settings.section("connections");
        _mostConnections = size_t(std::max(1, settings.integer("most")));
        _loginSeconds = settings.integer("loginSeconds");
        // Raised as far as the system lets this process, which is often not as far as the setting asks.
        rlimit descriptors{};
        if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0) {
            descriptors.rlim_cur = descriptors.rlim_max;
            setrlimit(RLIMIT_NOFILE, &descriptors);
            getrlimit(RLIMIT_NOFILE, &descriptors);
            const rlim_t files = descriptors.rlim_cur;
            if (files != RLIM_INFINITY)
                _mostConnections = std::min(
                    _mostConnections, size_t(files > 2 * SpareDescriptors ? files - SpareDescriptors : files / 2));
        }
    }

    void listen() {
        _held.clear();
        for (auto& [role, port] : _world.ports) {
            if (_acceptors.contains(role)) continue;
            try {
                tcp::acceptor acceptor(_context, {asio::ip::make_address(Host), port});
                acceptor.non_blocking(true);
                port = acceptor.local_endpoint().port();
                _acceptors.emplace(role, std::move(acceptor));
            } catch (const std::system_error& error) {
                if (error.code() == asio::error::address_in_use) throw portInUse(port);
                throw engine::Error("cannot listen on port {}: {}", port, error.what());
            }
        }
    }

    /// Refuses connections from now on, but keeps each port bound meanwhile, so that no other program takes it before
    /// the server listens on it again.
    void stopListening() {
        for (auto& [role, acceptor] : _acceptors) {
            const tcp::endpoint where = acceptor.local_endpoint();
            acceptor.close();
            tcp::socket& held = _held.emplace_back(_context);
            held.open(where.protocol());
            held.set_option(tcp::socket::reuse_address(true));
            asio::error_code ignored;
            held.bind(where, ignored);
        }
        _acceptors.clear();
    }

    bool listening() const { return !_acceptors.empty(); }

    void waitForTraffic(std::chrono::milliseconds patience) {
        std::vector<pollfd> watched;
        for (auto& [role, acceptor] : _acceptors)
            watched.push_back({acceptor.native_handle(), POLLIN});
        if (_world.hashing.readyDescriptor() >= 0) watched.push_back({_world.hashing.readyDescriptor(), POLLIN});
        const size_t first = watched.size();
        // A peer whose reply waits on a hash is not read until it comes, so that what it sends meanwhile cannot pile
        // up here; only its hang-up is heard.
        for (Connection& connection : _connections)
            watched.push_back(
                {connection.socket.native_handle(),
                 short((connection.peer.awaiting ? 0 : POLLIN) | (connection.peer.output.empty() ? 0 : POLLOUT))});
        if (::poll(watched.data(), watched.size(), int(patience.count())) < 0) return;
        auto polled = watched.begin() + ptrdiff_t(first);
        for (Connection& connection : _connections) {
            const short heard = connection.peer.awaiting ? POLLERR | POLLHUP : POLLIN | POLLERR | POLLHUP;
            connection.quiet = ((polled++)->revents & heard) == 0;
        }
    }

    void exchange() {
        for (auto& [role, acceptor] : _acceptors)
            accept(role, acceptor);
        const double now = _world.preciseNow();
        for (Connection& connection : _connections) {
            if (!std::exchange(connection.quiet, false)) read(connection);
            closeIfSilent(connection, now);
        }
        _world.hashing.finish();
        _world.router.sendDue(_world.preciseNow());
        for (Connection& connection : _connections)
            write(connection);
        _connections.remove_if([this, now](Connection& connection) {
            const Peer& peer = connection.peer;
            if (!peer.closing) return false;
            // A peer that reads nothing would keep it open for good.
            const double closingSince = connection.closingSince.value_or(now);
            connection.closingSince = closingSince;
            const bool finished = peer.output.empty() || now >= closingSince + _loginSeconds;
            if (finished) _world.peers.remove(peer);
            return finished;
        });
    }

private:
    struct Connection {
        tcp::socket socket;
        Peer& peer;
        /// Until the peer logs in; then the sessions watch it for silence.
        std::optional<double> loginBy;
        /// From then on, what it was sent has `_loginSeconds` to go out.
        std::optional<double> closingSince;
        /// The last wait saw nothing come, so there is nothing to read.
        bool quiet = false;
    };

    void accept(Role role, tcp::acceptor& acceptor) {
        const double loginBy = _world.preciseNow() + _loginSeconds;
        for (size_t accepted = 0; accepted < _mostConnections; ++accepted) {
            std::error_code error;
            tcp::socket socket = acceptor.accept(error);
            if (error) return;
            if (_connections.size() >= _mostConnections) {
                _world.logRepeated("connections over the limit", "refused a connection: {} are open", _mostConnections);
                continue;
            }
            socket.set_option(tcp::no_delay(true), error);
            socket.non_blocking(true, error);
            const tcp::endpoint client = socket.remote_endpoint(error);
            if (!error)
                _connections.push_back(
                    {std::move(socket), _world.peers.add(role, client.address().to_string()), loginBy});
        }
    }

    /// Makes room for the clients that do log in. A reply on its way counts as a login.
    void closeIfSilent(Connection& connection, double now) {
        Peer& peer = connection.peer;
        if (!connection.loginBy || peer.awaiting || peer.closing) return;
        if (peer.uid != 0) {
            connection.loginBy.reset();
        } else if (now >= *connection.loginBy) {
            _world.logRepeated("silent connections", "closed a connection that had not logged in within {} s",
                               _loginSeconds);
            abandon(peer);
        }
    }

    void read(Connection& connection) {
        std::array<char, ReadSize> bytes;
        std::error_code error;
        const size_t size = connection.socket.read_some(asio::buffer(bytes), error);
        if (!error)
            _world.router.receive(connection.peer, {bytes.data(), size});
        else if (error != asio::error::would_block)
            abandon(connection.peer);
    }

    static void write(Connection& connection) {
        std::string& output = connection.peer.output;
        if (output.empty()) return;
        std::error_code error;
        output.erase(0, connection.socket.write_some(asio::buffer(output), error));
        if ((error && error != asio::error::would_block) || output.size() > MaxBacklog) abandon(connection.peer);
    }

    static void abandon(Peer& peer) {
        peer.closing = true;
        peer.uid = 0;
        peer.output.clear();
    }

    World& _world;
    size_t _mostConnections = 0;
    int32_t _loginSeconds = 0;
    asio::io_context _context;
    std::map<Role, tcp::acceptor> _acceptors;
    /// Bound and not listening while the server is offline.
    std::list<tcp::socket> _held;
    std::list<Connection> _connections;
};

TcpHost::TcpHost(World& world, uint16_t firstPort) : _sockets(std::make_unique<Sockets>(world)) {
    for (auto& [role, port] : world.ports)
        port = firstPort == 0 ? 0 : firstPort + int(role);
    listen();
}

TcpHost::~TcpHost() = default;

void TcpHost::listen() {
    _sockets->listen();
}

void TcpHost::stopListening() {
    _sockets->stopListening();
}

bool TcpHost::listening() const {
    return _sockets->listening();
}

void TcpHost::poll(std::chrono::milliseconds patience) {
    if (patience.count() > 0) _sockets->waitForTraffic(patience);
    _sockets->exchange();
}

} // namespace velmora::server
