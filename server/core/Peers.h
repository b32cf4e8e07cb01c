#pragma once

#include "engine/base/Guard.h"
#include "protocol/PacketFrame.h"

#include <list>
#include <set>
#include <vector>

namespace velmora::server {

inline constexpr std::string_view Host = "127.0.0.1";

/// What a listener reports when another program already listens on its port.
inline engine::Error portInUse(uint16_t port) {
    return engine::Error("port {} is in use by another program", port);
}

/// Which of the three servers a connection is to.
enum class Role { Login, Game, Map };

/// One connection as the rules see it. It knows no socket: the host fills `input` and empties `output`.
struct Peer {
    Role role{};
    int32_t uid = 0; ///< 0 until it has logged in, and again once it has been kicked
    int team = 0;    ///< the selected team's index; on a map connection, its own team's
    protocol::FrameAssembler input;
    std::string output;
    bool closing = false; ///< nothing more is read, and it closes once `output` has gone
    /// Its reply waits on work away from this thread; its later requests wait with it.
    bool awaiting = false;
    uint64_t serial = 0; ///< never the same for two peers of one run
    std::string address; ///< the client's IP address as text
    double heard = 0;    ///< when its last bytes came, on `World::watchedTime`

    /// Serves it no longer, and closes it once what it has been sent has gone.
    void end() {
        uid = 0;
        closing = true;
    }
};

class Peers {
public:
    /// The peer keeps its place in memory until it is removed. `address` is the client's.
    Peer& add(Role role, std::string address = std::string(Host)) {
        return _peers.emplace_back(Peer{.role = role, .serial = ++_serials, .address = std::move(address)});
    }
    void remove(const Peer& peer);
    /// Nothing once it has been removed.
    Peer* find(uint64_t serial);
    void closeAll();

    /// The logged-in connections of one lord.
    std::vector<Peer*> of(int32_t uid, Role role);
    /// The logged-in connections to one server.
    std::vector<Peer*> loggedIn(Role role);
    /// The lords who are logged in to the game server.
    std::vector<int32_t> online() const;
    /// The lords who are logged in to the game or the map server.
    std::set<int32_t> connected() const;

    /// Holds a frame back until the work that it reports is safe on disk.
    void hold(Peer& peer, const protocol::PacketFrame& frame) { _held.emplace_back(&peer, frame.bytes()); }
    void releaseHeld();
    void discardHeld() { _held.clear(); }

private:
    std::list<Peer> _peers;
    std::vector<std::pair<Peer*, std::string>> _held;
    uint64_t _serials = 0;
};

} // namespace velmora::server
